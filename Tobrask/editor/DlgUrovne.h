// The grid mechanics that the catalogue editor's level dialogs (models, rows,
// radiators) share: one editable grid 25488 whose cells change the catalogue
// objects in place, the cell drop-down list, the Enter flag, the keys, the
// disabled context menu, OK and Storno with the save question (whose "Ne"
// gives back every value the dialog changed), the stored placement and
// layout, the help topic and the stepping between neighbours of the
// editor's grid.
//
// How a level dialog uses it:
//   class CDlg_X : public CDlgUroven {
//     CDlg_X(...) : CDlgUroven(IDD, parent, {placement index, layout index,
//                               layout version, "::/Topic.html"}) {}
//     void NastavResize() override;              // SetResize of its controls
//     void Zalohuj(CZalohaUrovne&) override;     // keeps what the dialog can reach
//     void QueryViews_Grid(int request, CGrid*); // columns (1) / sheets (0)
//     void GetItemInfo_Grid(structGridItemInfo&);// read or store one cell;
//                                                // a store starts with ZacniUlozeni()
//     void FillGrid() override;                  // NaplnRadky(objects) + its labels
//     void SetSelectGrid() override;             // the first selected row is current
//     int PoradoveCislo(void* row) override;     // for the preselection
//     bool PolozkySeznamu(...) override;         // the entries of a list column
//     bool HodnotaShora(...) override;           // F8: the value of the row above
//     const structRozsah* Rozsah(int) const override; // the range of each number column
//     int NotifyDalsi(record) override;          // -3016, -3022 and other codes
//     DECLARE_MESSAGE_MAP()                      // its own buttons; the base's map after
//   };
// The editor gives the dialog its neighbour grid and its save (Sousede) so
// that "< Předchozí" / "Další >" can step with KrokKSousedovi.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "Grid.h"
#include "GridCombo.h"
#include "ZalohaUrovne.h"
#include "pdialog.h"

namespace tobrask {

// The range of a number column and its box, which names the range as the
// cell shows it. The bounds are in what the cell hands over: an int cell's
// shown unit, a real cell's base unit.
struct structRozsah {
  double Od, Do;
  const char* Text;
};

// What differs between the level dialogs' frames.
struct structUroven {
  int Umisteni;      // CNastaveniKatalogu placement index
  int Mrizka;        // CNastaveniKatalogu grid layout index
  WORD Verze;        // layout version
  const char* Tema;  // help topic appended to the help file path
};

class CDlgUroven : public CPDialog {
public:
  enum { IDC_GRID = 25488, IDC_POZNAMKA = 25314, IDC_OK = 25476, IDC_SEZNAM = 10075, MENU_MRIZKY = 20770 };
  static const char* const OTAZKA_ULOZIT;  // "Přejete si změny provedené v katalogu uložit?"
  static const char* const PRILIS_VELKE;   // "Číslo je příliš velké."

  CDlgUroven(UINT templateId, CWnd* parent, const structUroven& level);
  ~CDlgUroven() override;

  // The editor's grid of this dialog's neighbours and its save of the open
  // catalogue file (set by the editor before DoModal; none outside it).
  // Before a declined save gives the values back, Uvolni lets the editor's
  // worker stop reading the brand and, when radiators are made anew
  // (replaced), its grids let go of the old ones.
  struct structSousede {
    CGrid* Mrizka = nullptr;
    std::function<void()> Uloz;
    std::function<void(bool replaced)> Uvolni;
  } m_Sousede;

  // Tracks a context menu at a screen point, owned by a window; tests replace it.
  typedef void (*MenuTracker)(HMENU menu, int x, int y, HWND owner);
  static MenuTracker s_pMenuTracker;

  CGrid* Grid() const { return mp_Grid; }
  int Zmeneno() const { return m_bZmena; }
  // The save was declined ("Ne") and the values were given back.
  int Vraceno() const { return m_bVraceno; }

  // The grid's callback: only control 25488 is answered.
  static int OnNotifyGrid(structGridNotify* record, CPDialog* owner);

  CGridCombo m_Seznam;  // the cell drop-down list; its window exists only while open
  CGrid* mp_Grid;       // owned
  int m_bZmena;         // set by every stored cell
  int m_bEnter;         // Enter went to the open list; the next OK stays
  int m_nVybrat;        // order number to preselect, -1 none
  int m_nIndex;         // grid index of the current object

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  virtual void NastavResize() = 0;
  // Keeps the values of every object the dialog can change, its steps to
  // neighbours included (called when it opens).
  virtual void Zalohuj(CZalohaUrovne& zaloha) = 0;
  virtual void QueryViews_Grid(int request, CGrid* grid) = 0;
  virtual void GetItemInfo_Grid(structGridItemInfo& info) = 0;
  virtual void FillGrid() = 0;
  virtual void SetSelectGrid() = 0;
  virtual int PoradoveCislo(void* row) = 0;
  // The entries of a list column, whether the list sorts them; false: no list.
  virtual bool PolozkySeznamu(int column, void* row, std::vector<std::string>& entries, bool& sorted) = 0;
  // Rows of a list of count entries that are shown (the models dialog: 10 above 12).
  virtual int RadkuSeznamu(int count) const { return count > 12 ? 10 : count; }
  // F8: the value of the row above for the edited column into value (its
  // text, int or real as the column's type wants); false: nothing to copy.
  virtual bool HodnotaShora(int column, void* above, void* edited, structGridItemInfo& value) = 0;
  // The range of a number column; null for a column that takes no number.
  virtual const structRozsah* Rozsah(int column) const = 0;
  // Codes the base does not handle (-3016, -3022 ...); the answer.
  virtual int NotifyDalsi(structGridNotify* record) { (void)record; return 0; }
  // After the selection changed (the models dialog informs its picture dialog).
  virtual void PoZmeneVyberu() {}

  // The disabled grid menu; radiators append their entries in DoplnMenu.
  virtual void LocalMenu_Grid(int x, int y);
  virtual void DoplnMenu(HMENU menu) { (void)menu; }

  // Every stored cell starts here: the changed flag, the list's capture.
  void ZacniUlozeni();
  // A step to a neighbour saves the open file first (its current object changed).
  void UlozPredKrokem();
  // Empties the grid and adds the objects (redraw off/on, focus at m_nIndex).
  void NaplnRadky(const std::vector<void*>& rows);
  void CleanGrid();
  void Vybrat(int index);  // focus, select and scroll into view
  // The first selected row and its object; false when none or unreadable.
  bool PrvniVybrany(int* index, void** row) const;
  // The neighbour of current in the neighbour grid (-1 previous, +1 next);
  // null when current is not there or has none on that side.
  void* Soused(void* current, int direction) const;

  void OnGridEditButton(structGridButtonNotify* record, BOOL shift);
  void CopyCellFromAbove();
  int Klavesa(int key);
  BOOL OnHelp();
  BOOL OnHelpInfo(HELPINFO*) { return OnHelp(); }
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

  // The error box of a refused cell value; answers GRDV_REJECT.
  int Odmitni(const char* text);

private:
  int Notify(structGridNotify* record);
  // The box of a typed number beyond its column's range (or too large or too
  // near to zero to read); null when the value may be stored.
  const char* MimoRozsah(const structGridItemInfo& info) const;
  bool UlozitBunku(structGridItemInfo& info);
  void UlozUmisteni();
  void VratZmeny();

  structUroven m_Uroven;
  CZalohaUrovne m_Zaloha;  // the objects as the dialog found them
  int m_bVraceno;          // "Ne" gave the values back
  int m_bUlozenoKrokem;    // a step wrote the open file meanwhile
};

// One registered column of a level grid: flags 0 = the minimum width flag 8
// alone; a header with '@' is registered as mark-up; unit and maxChars 0 = none.
struct structSloupec {
  int Id;
  const char* Header;
  const char* Name;
  int Alignment, Type, Format, Unit, Flags, MaxChars;
};
void RegistrujSloupce(CGrid* grid, const structSloupec* columns, int count);
// A default sheet: (column id, width) pairs, sorted ascending by sortColumn.
void PridejList(CGrid* grid, const char* name, std::initializer_list<std::pair<int, int>> columns, int sortColumn);

// The screen rectangle of an open cell list of the given size: under the cell
// (screen coordinates, its button included), never narrower than the cell,
// moved left where the screen ends; above the cell where it does not fit
// below, and cut (it scrolls) where it fits neither above nor below.
RECT UmisteniSeznamu(const RECT& cell, const RECT& screen, int width, int height);
// The work area of the monitor nearest to the rectangle.
RECT PracovniPlocha(const RECT& place);

// Code tables of the list columns. With jine, index 20 is "jiné".
// The text of an index: "" for -1 and for an index outside the table.
const char* TextKodu(const char* const* table, int count, int index, bool jine);
// The index of an exact text; -1 when it matches nothing.
int IndexKodu(const char* const* table, int count, const char* text, bool jine);

}  // namespace tobrask
