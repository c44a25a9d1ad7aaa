// The picture viewer "Grafická dokumentace" (template 20842): shows the
// pictures of one model's picture list, one at a time, from the library's
// picture folder. The models dialog keeps one as a member and creates its
// window on first use.
#pragma once

#include <afxwin.h>

#include "pdialog.h"
#include "Model.h"
#include <atlimage.h>

namespace tobrask {

// wParam 0, lParam a TIdPtrArray<CIDString>* (may be empty or null); answer 1.
const UINT WM_OBRAZKY_MODEL = 0xC408;

class CDlg_Obrazky : public CPDialog {
public:
  enum { IDD = 20842 };
  explicit CDlg_Obrazky(CWnd* parent);
  ~CDlg_Obrazky() override;

  // Creates the window modeless: a pop-up owned by `owner`, visible at once.
  // With `place` (screen coordinates) it takes that rectangle instead of its
  // stored placement. FALSE when the window cannot be created.
  BOOL Vytvor(CWnd* owner, const RECT* place = nullptr);
  // Hands the viewer a model's picture list (not owned; kept until the next
  // call) and shows its first picture; sends WM_OBRAZKY_MODEL. Nothing
  // happens before the window exists.
  void ZobrazSeznam(TIdPtrArray<CIDString>* list);
  // Shows the hidden window again (after "Zavřít") and brings it to front.
  void Zobraz();

  // What the viewer shows, for its owner and tests.
  BOOL MaObrazek() const { return !m_Obrazek.IsNull(); }
  const char* DejNazev() const { return m_szNazev; }
  const char* DejSlozku() const { return m_strSlozka; }

  CComboBox m_Combo;          // 1038
  ATL::CImage m_Obrazek;      // the loaded picture, if any
  CString m_strSlozka;        // picture folder, without a trailing backslash
  char m_szNazev[MAX_PATH];   // list text of the shown picture
  TIdPtrArray<CIDString>* m_pSeznam;  // not owned

  void NaplnSeznam();
  void NactiObrazek();
  void KresliObrazek(LPDRAWITEMSTRUCT dis);
  void VezmiVybrany();   // shown name = the combo box's selected text
  void Prekresli();
  void UlozUmisteni();
  void PouzijUlozeneUmisteni();

protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;

private:
  LRESULT OnModel(WPARAM, LPARAM list);
  LRESULT OnDrawItemPlocha(WPARAM id, LPARAM item);
  void OnVyberObrazku();
  void OnDestroy();

  DECLARE_MESSAGE_MAP()
};

}  // namespace tobrask
