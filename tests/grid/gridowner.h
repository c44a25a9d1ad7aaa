// The test owner: a hidden dialog with a "GridClass" control whose grid
// serves rows from a vector and logs every notification it receives, either
// through the callback or, without one, through WM_NOTIFY.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Grid.h"
#include "pdialog.h"

// Column ids of the test owner.
enum TestColumn {
  kText = 1,
  kNumber = 2,
  kReal = 3,
  kYesNo = 4,
  kImage = 5,
  kOwnerCompared = 6,  // GRDCF_OWNER_COMPARE on the owner's key
  kTime = 7,
  kText2 = 8,
};

struct TestRow {
  std::string text;
  int number = 0;
  double real = 0;
  int yesNo = 0;
  int image = 0;
  int ownerKey = 0;
  std::string text2;
  unsigned empty = 0;  // bit (1 << column id): the cell has no value
};

enum class Delivery { Callback, ResultValue, NoResult };

class CGridOwner : public CPDialog {
public:
  explicit CGridOwner(Delivery delivery = Delivery::Callback);
  ~CGridOwner() override;

  // Creates the hidden dialog and with it the grid. columns/views run while
  // the grid asks (request 1, then 0); both may be empty.
  bool Open(std::function<void(CGrid&)> columns, std::function<void(CGrid&)> views);
  void Close();

  // The row of a user-data pointer, and the pointer of a row.
  int RowOf(const void* userData) const;
  void* Data(int row) { return &rows[row]; }

  std::string TakeLog();

  CGrid* grid = nullptr;
  CGridConfiguration* configuration = nullptr;  // handed to the grid with version
  WORD version = 1;
  std::vector<TestRow> rows;     // fixed while the grid shows them
  std::map<int, int> answers;    // code → answer, 0 when absent
  bool logCells = true;          // log GRDN_GETITEMINFO
  std::function<int(int, int)> compare;  // request 2 by rows, instead of the owner key
  int cellRequests = 0;
  // Runs after a cell is read (request 0): colours, bold, a value of its own.
  std::function<void(int row, structGridItemInfo&)> decorate;

protected:
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  static int Callback(structGridNotify* record, CPDialog* owner);
  int Handle(NMHDR* header);
  int AnswerCell(structGridItemInfo& info);
  void Log(const std::string& line);

  Delivery delivery_;
  std::function<void(CGrid&)> columns_, views_;
  std::vector<std::string> log_;
};

// Registers the grid's window class and the unit table once per test program.
void EnsureGridRegistered();
// The notification's name as the log shows it ("SELCHANGING" ...).
const char* NotifyName(int code);

// Registers every TestColumn (kOwnerCompared with GRDCF_OWNER_COMPARE).
void RegisterTestColumns(CGrid& grid);
// A text's width in pixels in the font, measured on the screen.
int TextWidth(HFONT font, const std::string& text);
// One sheet "Vše" with every registered column, in id order.
void AddAllColumnsView(CGrid& grid);
