// The "Radiátory" page's price lists: the three combos filled from the
// price-list folder, loading a chosen list, the job's remembered names and
// the link of the job's items with the loaded trees.
#include <string.h>

#include "CallStack.h"
#include "Folders.h"
#include "CenikMrizek.h"
#include "Ceniky.h"
#include "ConfigVELUNA.h"
#include "PageVeluna.h"
#include "PageVelunaRes.h"
#include "PolozkaVELUNA.h"
#include "Program.h"
#include "UlohaVELUNA.h"
#include "XKatalog.h"

// Turns the file names chosen in three combos into loaded price lists and points the job's items
// at the bodies in them. The combos must be filled before TransferComba can select the job's
// remembered names, and NactiCeniky then loads whatever text is selected. A change by the user
// goes through OnComboChanged, which loads one list, relinks the items and stores the name in the
// job. The trees, the grille list and the job are globals, so a reload is followed by
// PropojPolozky.
const char* const VELUNA_MISSING_LIST = "V úloze je použitý ceník:\n\"%s\"\nkterý nebyl na adrese:\n\"%s\"\nnalezen";

namespace {

const int kComba[] = {IDC_VELUNA_CENIK_TEL, IDC_VELUNA_CENIK_KON, IDC_VELUNA_CENIK_MRIZEK};

// Returns a reference, so TransferComba and OnComboChanged write straight into the job through it.
// An id other than the convector or grille combo gets the radiator name.
CString& JobName(int comboId) {
  switch (comboId) {
    case IDC_VELUNA_CENIK_KON: return Uloha.m_CenikKonvektoru;
    case IDC_VELUNA_CENIK_MRIZEK: return Uloha.m_CenikMrizek;
    default: return Uloha.m_CenikRadiatoru;
  }
}

// The search failed: the pattern and the system's text for the error.
void ShowFindError(HWND owner, const CString& pattern, DWORD error) {
  CString message;
  message.Format("Volání FindFirstFile() s cestou:\n%s\nnebylo úspěšné.\n%s", (const char*)pattern,
                 (const char*)SystemErrorText(error));
  PMessageBox(owner, message, "Chyba", MB_OK | MB_ICONERROR);
}

// Lower-cased names of the files matching pattern; FALSE when the search failed.
BOOL ListFolder(HWND owner, const char* mask, CStringArray& names) {
  // No separator is inserted, so the configured folder has to end with one: "C:\ceniky\" and
  // "*.p80" give "C:\ceniky\*.p80".
  const CString pattern = CString(g_Config.PriceListFolder) + mask;
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) {
    // A folder with no matching file also ends here, because FindFirstFile reports that as a
    // failure too.
    ShowFindError(owner, pattern, ::GetLastError());
    return FALSE;
  }
  do {
    // In a do-while loop, continue jumps to the condition, so the search still advances past a
    // directory.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    CString name(found.cFileName);
    name.MakeLower();
    names.Add(name);
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
  return TRUE;
}

CString ComboText(CWnd* page, int comboId) {
  CString text;
  if (CWnd* combo = page->GetDlgItem(comboId)) combo->GetWindowText(text);
  return text;
}

}  // namespace

void CPage_Veluna::FillCombaSoubor() {
  CALL_STACK_MESSAGE("CPage_Veluna::FillCombaSoubor()");
  CStringArray catalogues;
  // Listing comes before the reset, so a failed search leaves the combos as they were.
  if (!ListFolder(m_hWnd, "*.p80", catalogues)) return;
  CWaitCursor wait;
  for (int id : kComba) SendDlgItemMessage(id, CB_RESETCONTENT);
  for (int i = 0; i < catalogues.GetSize(); i++) {
    const CString& name = catalogues[i];
    // Names arrive lower-cased, so "Telesa_A.P80" matches too. A name holding both words goes only
    // to the radiator combo.
    if (name.Find("telesa") >= 0) SendDlgItemMessage(IDC_VELUNA_CENIK_TEL, CB_ADDSTRING, 0, (LPARAM)(const char*)name);
    else if (name.Find("konvektory") >= 0)
      SendDlgItemMessage(IDC_VELUNA_CENIK_KON, CB_ADDSTRING, 0, (LPARAM)(const char*)name);
  }
  CStringArray grilles;
  if (!ListFolder(m_hWnd, "*.csv", grilles)) return;
  for (int i = 0; i < grilles.GetSize(); i++)
    if (grilles[i].Find("mrizky") >= 0)
      SendDlgItemMessage(IDC_VELUNA_CENIK_MRIZEK, CB_ADDSTRING, 0, (LPARAM)(const char*)grilles[i]);
}

int CPage_Veluna::NactiCenikKomba(int comboId) {
  CALL_STACK_MESSAGE("CPage_Veluna::NactiCenikKomba(%d)", comboId);
  const CString path = CString(g_Config.PriceListFolder) + ComboText(this, comboId);
  switch (comboId) {
    case IDC_VELUNA_CENIK_TEL: return NactiCenik(g_XKTelesa, path, CISLO_ZNACKY_TELESA);
    case IDC_VELUNA_CENIK_KON: return NactiCenik(g_XKKonvektory, path, CISLO_ZNACKY_KONVEKTORY);
    default: return NactiCenikMrizek(path);
  }
}

int CPage_Veluna::NactiCenikMrizek(const char* path) { return g_CenikMrizek.NactiCenikMrizek(path, m_hWnd); }

void CPage_Veluna::NajdiCenuMrizky(CPolozkaVELUNA& polozka) { g_CenikMrizek.NajdiCenuMrizky(polozka); }

void CPage_Veluna::OnComboChanged(int comboId) {
  CALL_STACK_MESSAGE("CPage_Veluna::OnComboChanged(%d)", comboId);
  // Zero means the load failed; the job then keeps its earlier name and is not marked as changed.
  if (!NactiCenikKomba(comboId)) return;
  // Items hold pointers to bodies in the tree, so they are looked up again before the grid
  // redraws.
  PropojPolozky();
  JobName(comboId) = ComboText(this, comboId);
  CGrid* grid = comboId == IDC_VELUNA_CENIK_TEL ? m_pGrid_Tel : m_pGrid_Kon;
  if (grid) grid->Refresh();
  Uloha.m_Zmeneno = 1;
}

void CPage_Veluna::NactiCeniky() {
  CALL_STACK_MESSAGE("CPage_Veluna::NactiCeniky()");
  const CString folder(g_Config.PriceListFolder);
  const CString radiators = ComboText(this, IDC_VELUNA_CENIK_TEL);
  // A list is loaded only when its full path differs from the one the tree holds, which makes
  // repeated calls cheap.
  if (!radiators.IsEmpty() && folder + radiators != g_XKTelesa.m_Soubor) NactiCenikKomba(IDC_VELUNA_CENIK_TEL);
  const CString convectors = ComboText(this, IDC_VELUNA_CENIK_KON);
  if (!convectors.IsEmpty() && folder + convectors != g_XKKonvektory.m_Soubor) NactiCenikKomba(IDC_VELUNA_CENIK_KON);
  const CString grilles = ComboText(this, IDC_VELUNA_CENIK_MRIZEK);
  if (!grilles.IsEmpty() && (g_CenikMrizek.m_Radky.Count == 0 || folder + grilles != g_CenikMrizek.m_Soubor))
    NactiCenikKomba(IDC_VELUNA_CENIK_MRIZEK);
  PropojPolozky();
  if (m_pGrid_Tel) m_pGrid_Tel->Refresh();
  if (m_pGrid_Kon) m_pGrid_Kon->Refresh();
}

void CPage_Veluna::PropojPolozky() {
  CALL_STACK_MESSAGE("CPage_Veluna::PropojPolozky()");
  // The job's link rebuilds the bill from the trees: with no price list
  // loaded it would only drop the bodies the dimensioning dialog gave.
  if (g_XKTelesa.m_Modely.Count || g_XKKonvektory.m_Modely.Count)
    Uloha.m_Data.Link(&g_XKTelesa, &g_XKKonvektory);
  for (int grid : {GRID_TEL, GRID_KON}) {
    TIdPtrArray<CPolozkaVELUNA>& list = ListOf(grid);
    CXKZnacka& tree = TreeOf(grid);
    for (int i = 0; i < list.Count; i++) {
      CPolozkaVELUNA& p = *list.Array[i];
      // The pointer is renewed for each item, even when the job's link above was skipped.
      p.m_KatalogoveTeleso = tree.NajdiTeleso(p.m_Klic.Model, p.m_Klic.Typ, p.m_Klic.Polozka);
      // Only an item with an empty line name takes its texts from the catalogue; one already
      // filled keeps them.
      if (!p.m_Linie.IsEmpty() || !p.m_KatalogoveTeleso) continue;
      const CXKRada* rada = p.m_KatalogoveTeleso->m_Rada;
      const CXKModel* model = rada ? rada->m_Model : nullptr;
      if (!model) continue;
      p.m_Linie = model->m_Nazev;
      p.m_Model = model->m_Typ;
    }
  }
}

void CPage_Veluna::TransferComba(int mode) {
  CALL_STACK_MESSAGE("CPage_Veluna::TransferComba(%d)", mode);
  for (int id : kComba) {
    CString& name = JobName(id);
    if (mode == 1) {
      const CString text = ComboText(this, id);
      // An empty combo must not wipe the name the job remembers.
      if (!text.IsEmpty()) name = text;
      continue;
    }
    const int count = (int)SendDlgItemMessage(id, CB_GETCOUNT);
    if (count <= 0) continue;
    if (name.IsEmpty()) {
      // Indexes start at zero: with 3 entries, the last one, index 2, is selected.
      SendDlgItemMessage(id, CB_SETCURSEL, count - 1);
      continue;
    }
    int found = -1;
    for (int i = 0; i < count && found < 0; i++) {
      char entry[MAX_PATH] = "";
      // The length excludes the terminator, so 259 characters still fit the 260-byte buffer and
      // longer entries are skipped.
      if (SendDlgItemMessage(id, CB_GETLBTEXTLEN, i) >= (LRESULT)sizeof(entry)) continue;
      SendDlgItemMessage(id, CB_GETLBTEXT, i, (LPARAM)entry);
      // Compares only as many characters as the remembered name has, ignoring case: "telesa"
      // selects the first entry starting with it, such as "telesa_a.p80".
      if (_strnicmp(entry, name, name.GetLength()) == 0) found = i;
    }
    // With found still -1 this clears the selection, so a later call with mode 1 reads empty text
    // and keeps the job's name.
    SendDlgItemMessage(id, CB_SETCURSEL, found);
    if (found >= 0) continue;
    CString message;
    message.Format(VELUNA_MISSING_LIST, (const char*)name, g_Config.PriceListFolder);
    PMessageBox(m_hWnd, message, "Info", MB_OK | MB_ICONINFORMATION);
  }
}
