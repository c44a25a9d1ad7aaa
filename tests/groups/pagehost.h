// A minimal job window for the operating-groups page: a popup dialog that
// holds the page as the job window does (page created from its template,
// handed the window as the one that refreshes all pages), and a fixture job
// built with the data model.
#pragma once

#include <functional>
#include <string>

#include "DataKALV.h"
#include "PageProvSkup.h"
#include "pdialog.h"

#include "hostresource.h"

class CPageHost : public CPDialog {
public:
  CPageHost();
  ~CPageHost() override;

  // Creates the window and the page, fills the page and shows them.
  bool Open();
  void Close();
  // The job window's refresh of every page; counted.
  void UpdateContents() override;
  // As the job window: Enter and Esc passed on by the grid close nothing.
  void OnOK() override {}
  void OnCancel() override {}

  CPage_ProvSkup* page = nullptr;
  int updates = 0;
  bool refillPages = true;  // off: a refresh is only counted
};

// The job the pages read: emptied, then built by the tests.
CDataKALV& Job();
void EmptyJob();
CProvozniSkupina* AddGroup(int number, char letter = 0, bool ticked = false);
CMistnost* AddRoom(CProvozniSkupina* group, const char* number);
// A radiator with the given factors; with an entry its bill entry.
CTeleso* AddRadiator(CMistnost* room, double fi0 = 1.0, double fix = 1.0, double fip = 1.0,
                     CKUTelesa* entry = nullptr);
CKUTelesa* AddEntry(const char* currency, double volume, double mass, double area, double price);
CVytapejiciMistnost* AddLink(CMistnost* room, const char* number, int group = -1, char letter = 0);

// Runs the action on the window with this caption as soon as it is shown
// (typically inside the modal loop that an action of the test is about to open).
void WhenShown(const char* caption, std::function<void(HWND)> action);
// The same for the window that find answers (typically a tracked menu).
void WhenFound(const std::string& name, std::function<HWND()> find, std::function<void(HWND)> action);
// A key press posted to the window itself (not to whatever has the focus:
// another program's window may hold it while the tests run), with the
// modifier keys held in the keyboard state meanwhile; then the queue is pumped.
void PostKey(HWND target, UINT vk, UINT modifiers = 0);
// Fails for every wait that never came, and drops them.
void ForgetWaits();
