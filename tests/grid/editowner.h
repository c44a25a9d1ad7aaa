// The owner of the editing tests: a dialog with an editable grid of one
// column of each kind, a control after it and Cancel. It stores what the
// grid hands back, logs the notifications, answers read-only and validation
// from a script, and counts message boxes and beeps.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Grid.h"
#include "pdialog.h"

// Column ids: the kinds of editable cells.
enum EditColumnId {
  cText = 1,        // text, at most 5 characters
  cInt = 2,         // integer
  cReal = 3,        // real shown in kW (factor 0.001)
  cYesNo = 4,       // yes/no
  cButton = 5,      // text with a cell button
  cButtonOnly = 6,  // text set only by its button or a list
  cStore = 7,       // text stored on every change
  cList = 8,        // real in m (factor 1) filled from a drop-down list
  cName = 9,        // text, not editable: the quick-search column
};

struct EditRow {
  std::string name, text, button, buttonOnly, store;
  int number = 0;
  double real = 0;
  int yesNo = 0;
  double list = 0;
  unsigned empty = 0;  // bit (1 << id): the cell has no value
};

class CEditOwner : public CPDialog {
public:
  CEditOwner();
  ~CEditOwner() override;

  // Creates the dialog modeless and shown, with the columns in the order
  // given (the first is the search column), and gives the grid the focus.
  bool Open(int style, std::vector<int> columns, int rowCount);
  void AddRows(int count);
  void Close();

  std::string TakeLog();
  std::vector<std::string> TakeBoxes();
  int TakeBeeps();

  // The window point in the middle of a cell (column id) of a visible row.
  POINT CellPoint(int row, int columnId) const;

  CGrid* grid = nullptr;
  std::deque<EditRow> rows;  // a deque: appending keeps the rows' addresses
  std::set<std::pair<int, int>> readOnly;       // (row, column id)
  std::map<int, int> answers;                   // code → answer
  std::function<int(int scope, int columnId, const structGridItemInfo&)> validate;
  std::function<void(int row, int columnId)> beginEdit;
  std::function<void(const structGridItemInfo&)> onStore;
  // True: the store is refused with the box "Mimo rozsah" (logged R<id>:<row>=<value>).
  std::function<bool(const structGridItemInfo&)> refuseStore;
  bool tabOnReturn = false;  // Return moves on as Tab does (the items pages' rule)
  std::function<int(int key)> preprocessKey;
  bool appendOnPastLastRow = false;
  bool destroyOnCancel = false;
  bool modal = false;

  int style_ = 0;
  std::vector<int> columns_;

  static int Callback(structGridNotify* record, CPDialog* owner);

protected:
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnOK() override;

private:
  int Handle(NMHDR* header);
  int AnswerCell(structGridItemInfo& info);
  void Store(const structGridItemInfo& info);
  int RowOf(const void* userData) const;
  void Log(const std::string& line) { log_.push_back(line); }

  std::vector<std::string> log_;
};

// The value of a cell record as the log shows it ("-" for no value).
std::string ValueText(const structGridItemInfo& info);
// Registers the editing columns.
void RegisterEditColumns(CGrid& grid);
