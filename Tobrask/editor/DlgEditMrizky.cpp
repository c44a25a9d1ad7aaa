// The editor's four grids: columns and sheets, cells and colours, the
// notifications that move the current file, model, row and radiator, the
// keys, the file grid with its filters, and the local menus.
#include <stdio.h>
#include <string.h>

#include "CallStack.h"
#include "DlgEdit.h"
#include "DlgTelesa.h"
#include "Knihovna.h"
#include "Model.h"
#include "Rada.h"
#include "TextNumbers.h"
#include "pstring.h"
#include "trace.h"

namespace tobrask {

namespace {

// Background of a brand, model, row or radiator that is not complete.
const COLORREF NEUPLNY = RGB(255, 192, 192);
// Background for rows whose B is 0 or less, and for models that have such a row.
const COLORREF B0 = RGB(128, 255, 128);
const COLORREF PV = RGB(255, 255, 128);
// A text colour, as DUPLICITA is; the other three are backgrounds.
const COLORREF NSP = RGB(192, 192, 192);
const COLORREF DUPLICITA = RGB(192, 0, 192);

// Number formats of the grid's table.
enum { F_TEXT = 0, F_CELE = 1, F_CELE_REALNE = 2, F_DESETINY = 3, F_TISICINY = 5, F_IKONA = 12 };

// One column of a grid. A unit of 0 sets no unit, and flags of 0 stand for the usual 8.
struct Sloupec {
  int id;
  const char* header;
  const char* name;
  int alignment, type, format, unit, flags;
};

void Registruj(CGrid* grid, const Sloupec* columns, int count) {
  for (int i = 0; i < count; i++) {
    const Sloupec& c = columns[i];
    // An "@" in the header is markup and needs its own flag: "n@dc" gets it, plain "n" does not.
    const int headerFlags = strchr(c.header, '@') ? GRDCF2_TEXT | GRDCF2_MARKUP : GRDCF2_TEXT;
    // The 24 of the product number and the price is passed as it stands; the 0 of the other
    // columns becomes 8.
    grid->RegisterColumn(c.id, c.flags ? c.flags : 8, headerFlags, c.header, c.name, c.alignment, c.type, c.format,
                         0, 0);
    if (c.unit) grid->SetColumnUnit(c.id, c.unit);
  }
}

// Adds one sheet with its columns in the order given. A negative sort column leaves the sheet
// without a sorting, as in the cooling sheet of grid 3.
void Pohled(CGrid* grid, const char* name, std::initializer_list<std::pair<int, int>> columns, int sortColumn) {
  const int view = grid->AddView(name, 0);
  for (const auto& c : columns) grid->AddViewColumn(view, c.first, c.second);
  if (sortColumn >= 0) grid->SetSortColumn(view, sortColumn, GRDSORT_ASCENDING);
}

// The grid's column record begins with the column's number, which is read through the pointer, so
// callers test info.column for null first.
int IdSloupce(const structGridItemInfo& info) { return *reinterpret_cast<const int*>(info.column); }

void Text(structGridItemInfo& info, const char* text) {
  // A request without a buffer is passed over, and a null text shows as an empty cell.
  if (info.text && info.textSize > 0) pstrncpy(info.text, text ? text : "", info.textSize);
}

// Every real here was read through a range check or typed as one number.
void Realne(structGridItemInfo& info, double value) {
  // The mark for an unset value is compared exactly; it empties the cell and is not shown as a
  // number.
  if (value == NENASTAVENO)
    info.noValue = 1;
  else
    info.realValue = value;
}

void Pozadi(structGridItemInfo& info, COLORREF colour) { info.background = colour; }

}  // namespace

// ---------------------------------------------------------------------------
// Notifications

int CDlg_Edit::Notify_Grid1(structGridNotify* record, CPDialog* owner) {
  CDlg_Edit* d = static_cast<CDlg_Edit*>(owner);
  // The owner is the dialog given to the grid in VytvorMrizky. A notification from another control
  // is answered with 0, not handled.
  if (!record || !d || record->hdr.idFrom != IDC_GRID1) return 0;
  switch ((int)record->hdr.code) {
    case GRDN_CONTEXTMENU: {
      POINT p;
      ::GetCursorPos(&p);
      d->UkazMenu(1, p.x, p.y, reinterpret_cast<structGridRowNotify*>(record)->kind);
      return 1;
    }
    case GRDN_QUERYVIEWS: {
      structGridViewsNotify* v = reinterpret_cast<structGridViewsNotify*>(record);
      d->QueryViewsGrid1(v->request, v->grid);
      return 1;
    }
    case GRDN_GETITEMINFO: d->GetItemInfo_Grid1(record->item); return 1;
    case GRDN_SETFOCUS: d->OnFocusGrid(1); return 0;
    case GRDN_DBLCLK: d->OtevritGrid1(); return 1;
    // Setting a timer that is already running starts it anew, so the 150 ms count from the last
    // change: moving quickly through the list loads the file where the designer stops, not those
    // passed on the way.
    case GRDN_SELCHANGED: d->SetTimer((UINT_PTR)d, 150, nullptr); return 0;
    case GRDN_SELCHANGING:
      // The designer's choice of another file would load it over the open
      // brand; refused, the open file stays chosen with its edits.
      if (!d->m_bVyberSeznamu && d->m_bNeulozeno) {
        HWND grid = d->mp_Grid1->m_hWnd;
        if (::GetCapture() == grid) ::ReleaseCapture();  // the boxes take the mouse
        // Answering 1 refuses the change. While Fill_Grid1 chooses a row, m_bVyberSeznamu keeps
        // this question away.
        if (!d->MuzeNahraditZnacku()) return 1;
      }
      // A load that is still waiting for its timer is called off first, then one that is running
      // is stopped.
      d->KillTimer((UINT_PTR)d);
      ::SetDlgItemTextA(d->m_hWnd, IDC_POZN_SOUBOR, "");
      ::SetDlgItemTextA(d->m_hWnd, IDC_POCET, "");
      d->ZastavANacitani();
      return 0;
  }
  return 0;
}

int CDlg_Edit::Notify_Grid2(structGridNotify* record, CPDialog* owner) {
  CDlg_Edit* d = static_cast<CDlg_Edit*>(owner);
  return record && d && record->hdr.idFrom == IDC_GRID2 ? d->NotifyRows(2, record) : 0;
}

int CDlg_Edit::Notify_Grid3(structGridNotify* record, CPDialog* owner) {
  CDlg_Edit* d = static_cast<CDlg_Edit*>(owner);
  return record && d && record->hdr.idFrom == IDC_GRID3 ? d->NotifyRows(3, record) : 0;
}

int CDlg_Edit::Notify_Grid4(structGridNotify* record, CPDialog* owner) {
  CDlg_Edit* d = static_cast<CDlg_Edit*>(owner);
  return record && d && record->hdr.idFrom == IDC_GRID4 ? d->NotifyRows(4, record) : 0;
}

// The common handler of grids 2 to 4; g is the grid's number. It answers 1 for what it has handled
// and 0 where the grid is to go on by itself.
int CDlg_Edit::NotifyRows(int g, structGridNotify* record) {
  switch ((int)record->hdr.code) {
    case GRDN_CONTEXTMENU: {
      POINT p;
      ::GetCursorPos(&p);
      UkazMenu(g, p.x, p.y, reinterpret_cast<structGridRowNotify*>(record)->kind);
      return 1;
    }
    case GRDN_PREPROCESS_KEY: return Klavesa(g, record);
    case GRDN_QUERYVIEWS: {
      structGridViewsNotify* v = reinterpret_cast<structGridViewsNotify*>(record);
      if (g == 2) QueryViews_Grid2(v->request, v->grid);
      if (g == 3) QueryViews_Grid3(v->request, v->grid);
      if (g == 4) QueryViews_Grid4(v->request, v->grid);
      return 1;
    }
    case GRDN_GETITEMINFO:
      if (g == 2) GetItemInfo_Grid2(record->item);
      if (g == 3) GetItemInfo_Grid3(record->item);
      if (g == 4) GetItemInfo_Grid4(record->item);
      return 1;
    case GRDN_SETFOCUS: OnFocusGrid(g); return 0;
    case GRDN_DBLCLK:
      if (g == 2) OtevritGrid2();
      if (g == 3) OtevritGrid3();
      if (g == 4) OtevritGrid4();
      return 1;
    case GRDN_SELCHANGED:
      // A chosen model asks for the rows, grid 3; a chosen row asks for the radiators, grid 4. The
      // current item is noted before the request goes out.
      if (g == 2) {
        SetSelectGrid2();
        PozadejPlneni(0, 1, 0);
      }
      if (g == 3) {
        SetSelectGrid3();
        PozadejPlneni(0, 0, 1);
      }
      // Nothing depends on the chosen radiator, so no filling is asked for.
      if (g == 4) SetSelectGrid4();
      return 0;
    case GRDN_SELCHANGING:
      // A new model or row makes the filling in progress useless, so it is told to stop. A
      // selection the program makes itself, and one in grid 4, must not stop it.
      if (g != 4 && !m_bWaiting && !m_bInternalSelect) m_bStop = 1;
      return 0;
  }
  return 0;
}

int CDlg_Edit::Klavesa(int g, structGridNotify* record) {
  const int key = reinterpret_cast<structGridKeyNotify*>(record)->key;
  const bool ctrl = ::GetKeyState(VK_CONTROL) < 0;
  const bool shift = ::GetKeyState(VK_SHIFT) < 0;
  if (ctrl && key == VK_INSERT) {
    if (g == 2) NovaPolozkaGrid2(nullptr);
    if (g == 3) NovaPolozkaGrid3(nullptr);
    if (g == 4) NovaPolozkaGrid4(nullptr);
  } else if (ctrl && key == VK_DELETE) {
    if (g == 2) ZrusitPolozkuGrid2();
    if (g == 3) ZrusitPolozkuGrid3();
    if (g == 4) ZrusitPolozkuGrid4();
  } else if (shift && key == VK_F10) {
    CGrid* grid = g == 2 ? mp_Grid2 : g == 3 ? mp_Grid3 : mp_Grid4;
    RECT rows;
    grid->GetItemsRect(&rows);
    // From the keyboard the menu has no mouse position, so it opens 5 pixels inside the top left
    // corner of the rows. Its argument is 0, which leaves the commands for rows available.
    POINT p = {rows.left + 5, rows.top + 5};
    ::ClientToScreen(grid->m_hWnd, &p);
    UkazMenu(g, p.x, p.y, 0);
  } else {
    // Keys not treated here go back to the grid, whose own handling would otherwise be lost.
    return 0;
  }
  ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, 1);
  // A dialog procedure's return value does not reach the sender of the notification, which is why
  // the answer is also stored in DWLP_MSGRESULT.
  return 1;
}

// Called with 1 to 4, which index the texts as g - 1; a 0 would read before the array. The button
// is off for grid 1, and that grid's import is reached through its local menu.
void CDlg_Edit::OnFocusGrid(int g) {
  m_nImportGrid = g;
  static const char* const texts[] = {"Import", "Import G2", "Import G3", "Import G4"};
  ::SetDlgItemTextA(m_hWnd, IDC_IMPORT, texts[g - 1]);
  EnableItem(IDC_IMPORT, g != 1);
}

// ---------------------------------------------------------------------------
// Columns and sheets

void CDlg_Edit::QueryViewsGrid1(int request, CGrid* grid) {
  // The grid asks twice: once for its columns, and with another request for its sheets. The column
  // numbers begin at 0, 100, 200 and 300 for the four grids, and the cell functions switch on
  // them.
  if (request == GRDQ_COLUMNS) {
    grid->SetStyle(98);
    static const Sloupec columns[] = {
        {0, "Soubor", "Název souboru", GRDA_LEFT, GRDT_TEXT, F_TEXT, 0, 0},
        {1, "Verze", "Verze souboru", GRDA_CENTER, GRDT_TEXT, F_TEXT, 0, 0},
        {2, "Značka", "Výrobní značka", GRDA_LEFT, GRDT_TEXT, F_TEXT, 0, 0},
        {3, "ČZ", "Číslo značky", GRDA_RIGHT, GRDT_INT, F_CELE, 0, 0}};
    Registruj(grid, columns, 4);
    return;
  }
  // Sorted by brand name. Column 3 is registered, so its cells can be read, but the sheet does not
  // include it.
  Pohled(grid, "", {{2, 20}, {1, 5}, {0, 20}}, 2);
}

void CDlg_Edit::QueryViews_Grid2(int request, CGrid* grid) {
  if (request == GRDQ_COLUMNS) {
    grid->SetStyle(375);
    static const Sloupec columns[] = {
        {100, "Model", "Označení modelu", GRDA_LEFT, GRDT_TEXT, F_TEXT, 0, 0},
        {101, "IDM", "Identifikační číslo modelu z DB", GRDA_RIGHT, GRDT_INT, F_CELE, 0, 0},
        {102, "ČM", "Pořadové číslo modelu", GRDA_RIGHT, GRDT_INT, F_CELE, 0, 0},
        {103, "Chlazení", "Model lze použít i pro chlazení", GRDA_CENTER, GRDT_TEXT, F_TEXT, 0, 0}};
    Registruj(grid, columns, 4);
    return;
  }
  // Sorted by the order number. The model's database number is registered but left out of the
  // sheet.
  Pohled(grid, "List 1", {{102, 8}, {100, 35}, {103, 2}}, 102);
}

void CDlg_Edit::QueryViews_Grid3(int request, CGrid* grid) {
  if (request == GRDQ_COLUMNS) {
    grid->SetStyle(375);
    static const Sloupec columns[] = {
        {200, "Řada", "Označení řady", GRDA_LEFT, GRDT_TEXT, F_TEXT, 0, 0},
        {201, "IDM", "Identifikační číslo modelu", GRDA_RIGHT, GRDT_INT, F_CELE, 0, 0},
        {202, "IDŘ", "Identifikační číslo řady", GRDA_RIGHT, GRDT_INT, F_CELE, 0, 0},
        {203, "ČŘ", "Pořadové číslo řady", GRDA_RIGHT, GRDT_INT, F_CELE, 0, 0},
        {204, "Oblíbená", "Oblíbená položka", GRDA_CENTER, GRDT_YESNO, F_IKONA, 0, 0},
        {205, "n", "Teplotní exponent", GRDA_RIGHT, GRDT_REAL, F_TISICINY, 0, 0},
        {209, "n@dc", "Teplotní exponent v režimu chlazení", GRDA_RIGHT, GRDT_REAL, F_TISICINY, 0, 0},
        {206, "t@dw1c", "Vstupní teplota vody v režimu chlazení", GRDA_RIGHT, GRDT_REAL, F_DESETINY, 13, 0},
        {207, "t@dw2c", "Výstupní teplota vody v režimu chlazení", GRDA_RIGHT, GRDT_REAL, F_DESETINY, 13, 0},
        {208, "t@dDc", "Vztažná teplota vzduchu v režimu chlazení", GRDA_RIGHT, GRDT_REAL, F_DESETINY, 13, 0}};
    Registruj(grid, columns, 10);
    return;
  }
  // The two sheets share the number and the name; the favourite mark is in the first one, the
  // cooling temperatures and exponent in the second.
  Pohled(grid, "List 1", {{203, 8}, {200, 35}, {204, 5}}, 203);
  Pohled(grid, "Chlazení", {{203, 8}, {200, 35}, {206, 5}, {207, 5}, {208, 5}, {209, 5}}, -1);
}

void CDlg_Edit::QueryViews_Grid4(int request, CGrid* grid) {
  if (request == GRDQ_COLUMNS) {
    grid->SetStyle(375);
    static const Sloupec columns[] = {
        {303, "ČT", "Číslo tělesa", GRDA_RIGHT, GRDT_INT, F_CELE, 0, 0},
        {304, "IDT", "Identifikace tělesa", GRDA_RIGHT, GRDT_INT, F_CELE, 0, 0},
        {300, "TOS", "Technicko-obchodní specifikace", GRDA_LEFT, GRDT_TEXT, F_TEXT, 0, 0},
        {307, "Číslo výrobku", "Číslo výrobku", GRDA_LEFT, GRDT_TEXT, F_TEXT, 0, 24},
        {301, "QT@dn", "Výkon tělesa", GRDA_RIGHT, GRDT_INT, F_CELE, 8, 0},
        {306, "QT@dn@n,C", "Chladící výkon tělesa", GRDA_RIGHT, GRDT_INT, F_CELE, 8, 0},
        {302, "LT", "Délka tělesa", GRDA_RIGHT, GRDT_INT, F_CELE, 1, 0},
        {308, "Cena", "Cena tělesa", GRDA_RIGHT, GRDT_REAL, F_CELE_REALNE, 0, 24},
        {305, "Datum", "Datum poslední změny", GRDA_LEFT, GRDT_TEXT, F_TEXT, 0, 0}};
    Registruj(grid, columns, 9);
    return;
  }
  // The product number, price, date and identification are registered without being in the sheet.
  // Sorting is by the radiator's number.
  Pohled(grid, "List 1", {{303, 9}, {300, 30}, {301, 10}, {306, 10}, {302, 10}}, 303);
}

// ---------------------------------------------------------------------------
// Cells

void CDlg_Edit::GetItemInfo_Grid1(structGridItemInfo& info) {
  // Cells are read-only here: other requests are passed over. The user data is the list entry that
  // Fill_Grid1 gave to AddItem.
  if (info.request != GRDR_READ || !info.userData || !info.column) return;
  const CZnacka& brand = *static_cast<const CZnacka*>(info.userData);
  switch (IdSloupce(info)) {
    case 0: Text(info, brand.FileTitle); break;
    case 1: Text(info, brand.VersionText); break;
    case 2: Text(info, brand.BrandName); break;
    case 3: info.intValue = brand.BrandNumber; break;
  }
  if (!brand.Complete) Pozadi(info, NEUPLNY);
}

void CDlg_Edit::GetItemInfo_Grid2(structGridItemInfo& info) {
  if (info.request != GRDR_READ || !info.userData || !info.column) return;
  const CModel& model = *static_cast<const CModel*>(info.userData);
  switch (IdSloupce(info)) {
    case 100: Text(info, model.Name); break;
    case 101: info.intValue = model.ModelID; break;
    case 102: info.intValue = model.OrderNumber; break;
    case 103:
      // A model without cooling gets an empty cell through noValue, not an empty text.
      if (model.Cooling)
        Text(info, "C");
      else
        info.noValue = 1;
      break;
  }
  if (!model.JeKompletni()) Pozadi(info, NEUPLNY);
  // Set after the colour for incomplete models and so replaces it: an incomplete model with such a
  // row is green once the marking is on.
  if (m_bOznacitB0 && model.MaRaduB0()) Pozadi(info, B0);
  if (model.Highlighted) info.bold = 1;
}

void CDlg_Edit::GetItemInfo_Grid3(structGridItemInfo& info) {
  if (info.request != GRDR_READ || !info.userData || !info.column) return;
  const CRada& row = *static_cast<const CRada*>(info.userData);
  // The cooling values have a meaning only under a model that cools; otherwise, and for a row
  // without a model, their cells are empty.
  const bool cooling = row.Model && row.Model->Cooling;
  switch (IdSloupce(info)) {
    case 200: Text(info, row.Name); break;
    case 201: info.intValue = row.ModelID; break;
    case 202: info.intValue = row.RowID; break;
    case 203: info.intValue = row.OrderNumber; break;
    case 204: info.yesNo = row.Favourite != 0; break;
    case 205: Realne(info, row.n); break;
    // Both branches have to be of type void for the conditional to compile, hence the cast around
    // the assignment.
    case 209: cooling ? Realne(info, row.nc) : void(info.noValue = 1); break;
    case 206: cooling ? Realne(info, row.tw1c) : void(info.noValue = 1); break;
    case 207: cooling ? Realne(info, row.tw2c) : void(info.noValue = 1); break;
    case 208: cooling ? Realne(info, row.tDc) : void(info.noValue = 1); break;
  }
  if (!row.JeKompletni()) Pozadi(info, NEUPLNY);
  // As with models, this colour replaces the one for an incomplete row.
  if (m_bOznacitB0 && row.B <= 0) Pozadi(info, B0);
  if (row.Highlighted) info.bold = 1;
  if (row.ErrorMark) {
    info.bold = 1;
    info.textColor = DUPLICITA;
  }
}

void CDlg_Edit::GetItemInfo_Grid4(structGridItemInfo& info) {
  if (info.request != GRDR_READ || !info.userData || !info.column) return;
  const CTeleso& radiator = *static_cast<const CTeleso*>(info.userData);
  switch (IdSloupce(info)) {
    case 303: info.intValue = radiator.Number; break;
    case 304: info.intValue = radiator.RadiatorID; break;
    case 300: Text(info, radiator.TOS); break;
    case 307: Text(info, radiator.ProductNumber); break;
    case 301: info.intValue = radiator.QTn; break;
    case 306: info.intValue = radiator.QTnc; break;
    case 302: info.intValue = radiator.LT; break;
    case 308: Realne(info, radiator.Price); break;
    case 305: Text(info, radiator.Date); break;
  }
  // Here the incomplete colour comes first: the other background is given to complete radiators
  // alone, unlike the order for models and rows.
  if (!radiator.JeKompletni())
    Pozadi(info, NEUPLNY);
  else if (radiator.PV)
    Pozadi(info, PV);
  if (radiator.NSP) info.textColor = NSP;
  if (radiator.Flags & CTeleso::FLAG_HIGHLIGHTED) info.bold = 1;
  // Comes after the grey text and replaces it, so an error mark remains visible on a radiator that
  // would otherwise be grey.
  if (radiator.ErrorMark) {
    info.bold = 1;
    info.textColor = DUPLICITA;
  }
}

// ---------------------------------------------------------------------------
// Selection

template <class T> static int PrvniVybrany(CGrid* grid, int* index, T** item) {
  *index = -1;
  *item = nullptr;
  // The results are set to -1 and null before the first test, so a caller that gets 0 finds no
  // stale row or pointer in them.
  if (!grid) return 0;
  const int at = grid->GetNextItem(-1, 8);
  void* data = nullptr;
  // A row without data counts as no selection, so an answer of 1 guarantees a pointer that is not
  // null.
  if (at < 0 || !grid->GetItemData(at, &data) || !data) return 0;
  *index = at;
  *item = static_cast<T*>(data);
  return 1;
}

int CDlg_Edit::GetSelectGrid1(int* index, CZnacka** item) { return PrvniVybrany(mp_Grid1, index, item); }
int CDlg_Edit::GetSelectGrid2(int* index, CModel** item) { return PrvniVybrany(mp_Grid2, index, item); }
int CDlg_Edit::GetSelectGrid3(int* index, CRada** item) { return PrvniVybrany(mp_Grid3, index, item); }
int CDlg_Edit::GetSelectGrid4(int* index, CTeleso** item) { return PrvniVybrany(mp_Grid4, index, item); }

void CDlg_Edit::SetSelectGrid1() {
  // The open brand is emptied even when no file is chosen. OnCasovacNacitani calls this only while
  // the worker waits, because its rows and radiators go with it.
  m_Znacka.Clear();
  g_pZdrojSoucinitelu = nullptr;  // a row of the brand just emptied
  int index;
  CZnacka* brand;
  if (!GetSelectGrid1(&index, &brand)) return;
  // This points to the entry in the file list, not to m_Znacka, the open brand emptied above.
  mp_AktZnacka = brand;
  m_nIndexGrid1 = index;
  ::SetDlgItemTextA(m_hWnd, IDC_POZN_SOUBOR, brand->Note);
}

void CDlg_Edit::SetSelectGrid2() {
  int index;
  CModel* model;
  // With nothing selected the earlier model stays current; it is CleanGrid2 that sets the pointer
  // to null.
  if (!GetSelectGrid2(&index, &model)) return;
  mp_AktModel = model;
  m_nIndexGrid2 = index;
  ::SetDlgItemTextA(m_hWnd, IDC_POZN_MODEL, model->Note);
}

void CDlg_Edit::SetSelectGrid3() {
  int index;
  CRada* row;
  if (!GetSelectGrid3(&index, &row)) return;
  mp_AktRada = row;
  // Kept besides the pointer, so that the place in the grid is known when its rows are made anew.
  m_nIndexGrid3 = index;
  ::SetDlgItemTextA(m_hWnd, IDC_POZN_RADA, row->Note);
}

void CDlg_Edit::SetSelectGrid4() {
  int index;
  CTeleso* radiator;
  if (!GetSelectGrid4(&index, &radiator)) return;
  mp_AktTeleso = radiator;
  m_nIndexGrid4 = index;
}

static void Vyprazdni(CGrid* grid) {
  ::SendMessageA(grid->m_hWnd, WM_SETREDRAW, FALSE, 0);
  // Drawing is off while the rows go, which avoids flicker. Switching it on again does not repaint
  // by itself, so Refresh follows.
  grid->DeleteAllItems();
  ::SendMessageA(grid->m_hWnd, WM_SETREDRAW, TRUE, 0);
  grid->Refresh();
}

// No file passes the filters: no file is chosen, and the grids below the
// list show nothing of the one open before.
void CDlg_Edit::VyprazdniMrizkyPodSeznamem() {
  // The worker may still be adding rows, so it has to be waited for before the grids are emptied.
  PockejNaVlakno();
  CleanGrid2();
  CleanGrid3();
  CleanGrid4();
  ::SetDlgItemTextA(m_hWnd, IDC_POCET, "");
}

void CDlg_Edit::CleanGrid2() {
  TRACE_I("CleanGrid2()");
  // Without a grid there is nothing to empty, so Transfer can call this even when the grids could
  // not be made.
  if (!mp_Grid2) return;
  // The current model, its index and the rows go together; a pointer left behind would refer to an
  // item the grid no longer shows. CleanGrid3 and CleanGrid4 keep the same rule for the row and
  // the radiator.
  mp_AktModel = nullptr;
  m_nIndexGrid2 = 0;
  Vyprazdni(mp_Grid2);
}

void CDlg_Edit::CleanGrid3() {
  TRACE_I("CleanGrid3()");
  if (!mp_Grid3) return;
  mp_AktRada = nullptr;
  m_nIndexGrid3 = 0;
  Vyprazdni(mp_Grid3);
}

void CDlg_Edit::CleanGrid4() {
  TRACE_I("CleanGrid4()");
  if (!mp_Grid4) return;
  mp_AktTeleso = nullptr;
  m_nIndexGrid4 = 0;
  Vyprazdni(mp_Grid4);
}

int CDlg_Edit::GetSelectedCount(CGrid* grid) const {
  int count = 0;
  // The search starts before the first row with -1, goes on from the last row found, and ends at a
  // negative answer. The grid must not be null.
  for (int at = grid->GetNextItem(-1, 8); at >= 0; at = grid->GetNextItem(at, 8)) count++;
  return count;
}

template <class T> void CDlg_Edit::Vybrane(CGrid* grid, TIndirectArray<T>& out) const {
  for (int at = grid->GetNextItem(-1, 8); at >= 0; at = grid->GetNextItem(at, 8)) {
    void* data = nullptr;
    // Items are added to what the array already holds. Rows without data are left out, so the
    // array may gain fewer items than GetSelectedCount counts.
    if (grid->GetItemData(at, &data) && data) out.Add(static_cast<T*>(data));
  }
}
// The template's body is in this file, so the types other files use it with are made here. A
// further type needs its own line, or the program does not link.
template void CDlg_Edit::Vybrane<CModel>(CGrid*, TIndirectArray<CModel>&) const;
template void CDlg_Edit::Vybrane<CRada>(CGrid*, TIndirectArray<CRada>&) const;
template void CDlg_Edit::Vybrane<CTeleso>(CGrid*, TIndirectArray<CTeleso>&) const;

// ---------------------------------------------------------------------------
// The file grid and its filters

void CDlg_Edit::Fill_Grid1() {
  CALL_STACK_MESSAGE("CDlg_Edit::Fill_Grid1()");
  if (!mp_Grid1) return;
  CGrid& grid = *mp_Grid1;
  ::SendMessageA(grid.m_hWnd, WM_SETREDRAW, FALSE, 0);
  grid.DeleteAllItems();
  // The list may have been read anew, and the old entry may be gone. The entry chosen below
  // becomes current later, through the timer and SetSelectGrid1.
  mp_AktZnacka = nullptr;
  for (int id : {(int)IDC_POZN_SOUBOR, (int)IDC_POZN_MODEL, (int)IDC_POZN_RADA}) ::SetDlgItemTextA(m_hWnd, id, "");
  const int favourites = Nastaveni().Oblibene;
  for (int i = 0; i < m_Seznam.Count; i++) {
    CZnacka* brand = m_Seznam[i];
    // The filters add up: with favourites and cooling both on, a file needs both. The height
    // filter goes by the mark that Vyhledat left on the entry.
    if (favourites && !brand->MaOblibene()) continue;
    if (m_bChlazeni && !brand->MaChlazeni()) continue;
    if (m_bFiltr && !brand->EditorMark) continue;
    // The row keeps a pointer to the entry, so the entries of m_Seznam must not go while the grid
    // still has its rows.
    grid.AddItem(brand, TRUE, FALSE);
  }
  if (m_Seznam.Count == 0) {
    ZastavANacitani();
    for (CGrid* g : {mp_Grid2, mp_Grid3, mp_Grid4}) g->SetHintText(0, "");
    // The lower grids are emptied here only while the worker waits; a running one has just been
    // told to stop.
    if (m_bWaiting) {
      CleanGrid2();
      CleanGrid3();
      CleanGrid4();
    }
  } else {
    grid.SetHintText(0, favourites ? "Přepněte do polohy Zobrazit vše" : HINT_PRAVYM);
    if (grid.GetItemCount() > 0) {
      // The remembered row may lie beyond a shortened list: index 7 in a list of 5 rows becomes 0.
      const int row = m_nIndexGrid1 < grid.GetItemCount() ? m_nIndexGrid1 : 0;
      // SetItemState sends the same notifications as the designer's click. The flag tells
      // Notify_Grid1 not to ask about unsaved edits, and it has to be cleared straight after, or
      // real choices would pass unasked.
      m_bVyberSeznamu = 1;
      grid.SetItemState(row, 12, 12);
      m_bVyberSeznamu = 0;
      grid.EnsureVisible(row, nullptr);
    } else {
      // With no row to choose, no notification comes and no timer would empty the lower grids, so
      // it is done here.
      VyprazdniMrizkyPodSeznamem();
    }
    mp_Grid2->SetHintText(0, favourites ? "" : HINT_PRAVYM);
  }
  ::SendMessageA(grid.m_hWnd, WM_SETREDRAW, TRUE, 0);
  grid.Refresh();
}

int CDlg_Edit::FiltrVyskyRada(const CRada* row) const {
  if (m_nVyska <= 0 || !row) return 1;
  // A tolerance of 30 mm either way, limits included: a height of 600 accepts rows from 570 to
  // 630. A height of 0, or a null row, passes.
  return row->H >= m_nVyska - 30 && row->H <= m_nVyska + 30;
}

int CDlg_Edit::FiltrVyskyModel(const CModel* model) const {
  // Without a height a model passes even if it has no rows. With one, a single fitting row is
  // enough, and a model without rows fails.
  if (m_nVyska < 1) return 1;
  for (int i = 0; i < model->Rows.Count; i++)
    if (FiltrVyskyRada(model->Rows.Array[i])) return 1;
  return 0;
}

int CDlg_Edit::FiltrVyskyZnacka(const CZnacka* brand) const {
  // A brand without models fails even when no height is set, because the loop finds nothing to
  // pass.
  for (int i = 0; i < brand->Models.Count; i++)
    if (FiltrVyskyModel(brand->Models.Array[i])) return 1;
  return 0;
}

bool CDlg_Edit::ModelProjde(const CModel* model) const {
  if (Nastaveni().Oblibene && !model->MaOblibene()) return false;
  // The height counts only while the search is on; the favourites setting applies with or without
  // it.
  return !m_bFiltr || FiltrVyskyModel(model);
}

bool CDlg_Edit::RadaProjde(const CRada* row) const {
  if (Nastaveni().Oblibene && !row->Favourite) return false;
  return !m_bFiltr || FiltrVyskyRada(row);
}

// The height field's whole text (a cut one would be another number): the
// box that refuses it, or null with the height in *vyska. An empty field
// filters no height (0); a height lies within a row's dimensions.
const char* CDlg_Edit::OdmitnutaVyska(int* vyska) const {
  CString text;
  CWnd::FromHandle(::GetDlgItem(m_hWnd, IDC_VYSKA))->GetWindowText(text);
  const char* const range = "Výška tělesa musí být v rozsahu 0 až 10 000 mm.";
  switch (ReadTypedInt(text, vyska)) {
    case NUMBER_NONE: return "Výška musí být celé číslo v milimetrech.";
    case NUMBER_OUT_OF_RANGE: return range;
    case NUMBER_EMPTY: *vyska = 0; return nullptr;
    case NUMBER_READ: break;
  }
  // A number can be read and still be refused: -5 and 10001 get the range box, 0 and 10000 pass.
  return *vyska >= 0 && *vyska <= NEJVETSI_VYSKA ? nullptr : range;
}

void CDlg_Edit::Vyhledat() {
  CALL_STACK_MESSAGE("CDlg_Edit::Vyhledat()");
  CWaitCursor wait;
  int vyska = 0;
  // A refused text changes nothing: the filter, the list and the open brand stay, and the field is
  // selected for typing again.
  if (const char* box = OdmitnutaVyska(&vyska)) {
    PMessageBox(m_hWnd, box, "Chyba", MB_OK | MB_ICONERROR);
    HWND field = ::GetDlgItem(m_hWnd, IDC_VYSKA);
    ::SetFocus(field);
    ::SendMessageA(field, EM_SETSEL, 0, -1);
    return;
  }
  m_nVyska = vyska;
  if (!MuzeNahraditZnacku()) return;  // the list's refill drops the open brand
  NastavAdresar();
  // The other two filters are switched off together with their buttons, so the result depends on
  // the height alone.
  Nastaveni().Oblibene = 0;
  m_bChlazeni = 0;
  CheckRadioButton(IDC_VSE, IDC_OBLIBENE, IDC_VSE);
  CheckDlgButton(IDC_CHLAZENI, BST_UNCHECKED);
  for (int i = 0; i < m_Seznam.Count; i++) {
    // A fresh brand for each file, so nothing is carried over from the previous one and the open
    // m_Znacka is not used for the search.
    CZnacka scratch;
    CZnacka* brand = m_Seznam[i];
    // A file that cannot be read gets the mark 0 and drops out of the list, the same as one with
    // no fitting row.
    brand->EditorMark = NactiSouborZnacky(&scratch, CestaSouboru(brand->FileTitle), 1) && FiltrVyskyZnacka(&scratch);
  }
  // Set when the marks are complete, because Fill_Grid1 relies on them from now on.
  m_bFiltr = 1;
  CleanGrid2();
  CleanGrid3();
  CleanGrid4();
  Fill_Grid1();
  if (mp_Grid1->GetItemCount() == 0)
    PMessageBox(m_hWnd, "Zadaným podmínkám nevyhovuje žadný model nebo řada.", "Info", MB_OK);
}

void CDlg_Edit::OdstranitFiltr() {
  if (!MuzeNahraditZnacku()) return;  // the list's refill drops the open brand
  ::SetDlgItemTextA(m_hWnd, IDC_VYSKA, "");
  m_bFiltr = 0;
  m_nVyska = 0;
  // The entries stay as they are and only lose their marks; the list is not read from the disk
  // again. The favourites and cooling filters remain in force.
  for (int i = 0; i < m_Seznam.Count; i++) m_Seznam[i]->EditorMark = 0;
  CleanGrid2();
  CleanGrid3();
  CleanGrid4();
  Fill_Grid1();
}

// ---------------------------------------------------------------------------
// Local menus

bool CDlg_Edit::Omezeno() const {
  const char kind = DruhPripony();
  // Whoever opened the dialog in the maker's own edition is not restricted. Otherwise a
  // manufacturer's edition and the A and P kinds are, so that of the three kinds M alone can be
  // changed freely.
  return !m_bVyrobce && (JeVyrobce() || kind == 'A' || kind == 'P');
}

void CDlg_Edit::UkazMenu(int g, int x, int y, int argument) {
  if (g == 1) GridLocalMenu(x, y, argument);
  if (g == 2) LocalMenu_Grid2(x, y, argument);
  if (g == 3) LocalMenu_Grid3(x, y, argument);
  if (g == 4) LocalMenu_Grid4(x, y, argument);
}

namespace {

// The first pop-up of menu 20770, detached from its resource menu.
struct MistniMenu {
  // The pop-up is part of the loaded menu and is destroyed with it, so menu may be used only while
  // this object exists. Both are null when the resource cannot be loaded, which callers test
  // through menu.
  HMENU bar;
  HMENU menu;
  MistniMenu() : bar(::LoadMenuA(InstanceKnihovny(), MAKEINTRESOURCEA(20770))), menu(bar ? ::GetSubMenu(bar, 0) : nullptr) {}
  ~MistniMenu() {
    if (bar) ::DestroyMenu(bar);
  }
  // Odeber takes the entry away, Zased leaves it visible but grey.
  void Odeber(int id) { ::DeleteMenu(menu, id, MF_BYCOMMAND); }
  void Zased(int id) { ::EnableMenuItem(menu, id, MF_BYCOMMAND | MF_GRAYED); }
  void Pridej(int id, const char* text) { ::AppendMenuA(menu, MF_STRING, id, text); }
  void Vloz(int before, int id, const char* text) { ::InsertMenuA(menu, before, MF_BYCOMMAND | MF_STRING, id, text); }
};

bool PrenosExistuje(const char* name) {
  CString path = Nastaveni().SlozkaExportu;
  // The separator is added only where it is missing: a folder "C:\Data" gives
  // "C:\Data\Telesa\TelG2.EXP" for grid 2. An empty folder leaves a path relative to the current
  // directory.
  if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\') path += "\\";
  path += "Telesa\\";
  path += name;
  return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

void CDlg_Edit::GridLocalMenu(int x, int y, int argument) {
  MistniMenu m;
  if (!m.menu) return;
  // Noted before the menu opens, because OnMenuPrikaz learns from it which grid the command is
  // for.
  m_nMenuGrid = 1;
  for (int id : {(int)CMD_ODSTRANIT, (int)CMD_DUPLIKOVAT, (int)CMD_SEZNAM}) m.Odeber(id);
  if (!m_bVyrobce) m.Odeber(CMD_EXPORT);
  // Import needs both the transfer file and the maker's own edition; if one is missing the entry
  // is removed, where the other grids grey it.
  if (!PrenosExistuje("TelG1.EXP") || !m_bVyrobce) m.Odeber(CMD_IMPORT);
  const char kind = DruhPripony();
  if ((kind == 'A' || kind == 'P') && !m_bVyrobce) m.Zased(CMD_NOVY);
  // Without files there is nothing to open or to mark as favourite.
  if (mp_Grid1->GetItemCount() > 0) {
    m.Pridej(CMD_PRIDAT_OBL, "Přidat k oblíbeným");
    m.Pridej(CMD_ODEBRAT_OBL, "Odebrat z oblíbených");
  } else {
    m.Zased(CMD_OTEVRIT);
  }
  if (m_bVyrobce && argument == 0) {
    m.Pridej(CMD_B0, "Označit B=0");
    m.Pridej(CMD_OBRAZKY, "Vyhledej nepouzite obrazky");
    m.Pridej(CMD_CENA, "Úprava &ceny");
    // The menu offers the other format than the one in use.
    if (g_FormatKatalogu)
      m.Pridej(CMD_ULOZ_70, "Ulož jako 70");
    else
      m.Pridej(CMD_ULOZ_80, "Ulož jako 80");
  }
  ::TrackPopupMenu(m.menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, m_hWnd, nullptr);
}

void CDlg_Edit::LocalMenu_Grid2(int x, int y, int argument) {
  // Without a file in the list there is nowhere to put a model, so no menu opens.
  if (mp_Grid1->GetItemCount() == 0) return;
  MistniMenu m;
  if (!m.menu) return;
  m_nMenuGrid = 2;
  const bool restricted = Omezeno();
  if (!PrenosExistuje("TelG2.EXP") || restricted) m.Zased(CMD_IMPORT);
  if (restricted)
    for (int id : {(int)CMD_NOVY, (int)CMD_ODSTRANIT, (int)CMD_DUPLIKOVAT}) m.Zased(id);
  const int rows = mp_Grid2->GetItemCount();
  if (rows > 0 && argument == 0) {
    // Each insertion goes directly before Import, so the entries appear in the order of these
    // calls. Import is at most greyed in this menu and remains there to insert before.
    m.Vloz(CMD_IMPORT, CMD_ZVYRAZNENI, "Odstranit &zvýraznění");
    m.Vloz(CMD_IMPORT, CMD_DATUM, "D&atum");
    if (m_bVyrobce) m.Vloz(CMD_IMPORT, CMD_CENA, "Úprava &ceny");
    m.Pridej(CMD_PRIDAT_OBL, "Přidat k oblíbeným");
    m.Pridej(CMD_ODEBRAT_OBL, "Odebrat z oblíbených");
    m.Pridej(CMD_XLS_RADY, "Export XLS - řady");
    m.Pridej(CMD_XLS_TELESA, "Export XLS - tělesa");
  }
  // An argument other than 0 has the same effect as an empty grid: the commands that need a row
  // are grey.
  if (rows == 0 || argument != 0) {
    for (int id : {(int)CMD_ODSTRANIT, (int)CMD_OTEVRIT, (int)CMD_DUPLIKOVAT}) m.Zased(id);
  } else if (GetSelectedCount(mp_Grid2) > 1) {
    m.Zased(CMD_OTEVRIT);
    m.Zased(CMD_DUPLIKOVAT);
  }
  if (m_bVyrobce) m.Pridej(CMD_CSV, "Export &CSV");
  ::TrackPopupMenu(m.menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, m_hWnd, nullptr);
}

void CDlg_Edit::LocalMenu_Grid3(int x, int y, int argument) {
  // A row needs a model above it, so with no models shown the menu does not open.
  if (mp_Grid2->GetItemCount() == 0) return;
  MistniMenu m;
  if (!m.menu) return;
  m_nMenuGrid = 3;
  const bool restricted = Omezeno();
  if (!PrenosExistuje("TelG3.EXP") || restricted) m.Zased(CMD_IMPORT);
  if (restricted)
    for (int id : {(int)CMD_NOVY, (int)CMD_ODSTRANIT, (int)CMD_DUPLIKOVAT}) m.Zased(id);
  const int rows = mp_Grid3->GetItemCount();
  if (rows > 0 && argument == 0) {
    // As in grid 2, the insertions before Import keep the order of the calls.
    m.Vloz(CMD_IMPORT, CMD_ZVYRAZNENI, "Odstranit &zvýraznění");
    m.Vloz(CMD_IMPORT, CMD_CENA, "Úprava &ceny");
    m.Vloz(CMD_IMPORT, CMD_DATUM, "D&atum");
    m.Pridej(CMD_PRIDAT_OBL, "Přidat k oblíbeným");
    m.Pridej(CMD_ODEBRAT_OBL, "Odebrat z oblíbených");
  }
  if (rows == 0 || argument != 0) {
    for (int id : {(int)CMD_ODSTRANIT, (int)CMD_OTEVRIT, (int)CMD_DUPLIKOVAT}) m.Zased(id);
  } else if (GetSelectedCount(mp_Grid3) > 1) {
    m.Zased(CMD_OTEVRIT);
    m.Zased(CMD_DUPLIKOVAT);
  }
  // The radiators dialog remembers the source row; the entry has no operation.
  if (DruhEdice() == EDICE_VLASTNI && g_pZdrojSoucinitelu && GetSelectedCount(mp_Grid3) > 0)
    m.Pridej(CMD_TLAK, "Import součinitele tlakové ztráty");
  ::TrackPopupMenu(m.menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, m_hWnd, nullptr);
}

void CDlg_Edit::LocalMenu_Grid4(int x, int y, int argument) {
  // A radiator belongs to a row, so an empty grid 3 means no menu.
  if (mp_Grid3->GetItemCount() == 0) return;
  MistniMenu m;
  if (!m.menu) return;
  m_nMenuGrid = 4;
  if (!PrenosExistuje("TelG4.EXP")) m.Zased(CMD_IMPORT);
  const int rows = mp_Grid4->GetItemCount();
  if (rows == 0 || argument != 0) {
    for (int id : {(int)CMD_ODSTRANIT, (int)CMD_OTEVRIT, (int)CMD_DUPLIKOVAT}) m.Zased(id);
  } else if (GetSelectedCount(mp_Grid4) > 1) {
    m.Zased(CMD_OTEVRIT);
    m.Zased(CMD_DUPLIKOVAT);
  }
  // Applied after the tests on the selection; an entry greyed twice just stays grey, so the two do
  // not depend on their order.
  if (Omezeno()) {
    for (int id : {(int)CMD_NOVY, (int)CMD_ODSTRANIT, (int)CMD_DUPLIKOVAT}) m.Zased(id);
  }
  TRACE_I("mp_Grid4->GetSelectedCount() = " << GetSelectedCount(mp_Grid4));
  ::TrackPopupMenu(m.menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, m_hWnd, nullptr);
}

}  // namespace tobrask
