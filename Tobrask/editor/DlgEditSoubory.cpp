// The editor's catalogue files: the folder of the current kind, the file
// list, reading one file, writing the open one with its favourites, the
// duplicate marks, the carry-over of format 70 into 80 and "Ulož jako".
#include <io.h>
#include <stdio.h>
#include <string.h>

#include "CallStack.h"
#include "DlgEdit.h"
#include "KatalogSoubor.h"
#include "Knihovna.h"
#include "Model.h"
#include "Oblibene.h"
#include "Rada.h"
#include "idstream.h"
#include "pstring.h"
#include "trace.h"

namespace tobrask {

std::atomic<CIdStream*> g_pNacitanyProud{nullptr};

namespace {

bool Existuje(const char* path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// The second character after the last dot of a path.
void NastavCisliciPripony(CString& path, char digit) {
  const int dot = path.ReverseFind('.');
  if (dot >= 0 && dot + 2 < path.GetLength()) path.SetAt(dot + 2, digit);
}

// The file name of a path cut at its first dot.
CString JmenoBezPripony(const char* path) {
  CString name = JmenoSouboru(path);
  const int dot = name.Find('.');
  return dot >= 0 ? name.Left(dot) : name;
}

}  // namespace

void CDlg_Edit::NastavAdresar() {
  CNastaveniKatalogu& s = Nastaveni();
  if (JeVyrobce())
    m_strAdresar = SlozkaKataloguVyrobce(s.SpolecnaSlozka, Stav().KodVyrobce);
  else
    m_strAdresar = SlozkaKatalogu(s.Ext[0], s.SpolecnaSlozka, s.SlozkaKatalogu);
}

CString CDlg_Edit::CestaSouboru(const char* title) const {
  CString path;
  path.Format("%s%s.%s", (const char*)m_strAdresar, title, Pripona());
  return path;
}

int CDlg_Edit::NactiSouborZnacky(CZnacka* brand, const char* path, int mode) {
  CALL_STACK_MESSAGE("CDlg_Edit::NactiSouborZnacky(, %s, %d)", path, mode);
  CIdStream stream;
  if (!stream.Open(path, "rb", FALSE)) {
    const bool carry = DruhPripony() == 'M' || (DruhEdice() == EDICE_VLASTNI && Stav().Edice &&
                                                 Stav().Edice->FormatKatalogu);
    if (carry && g_FormatKatalogu == 1 && !m_bPrevod && mode == 1) {
      CString older = path;
      NastavCisliciPripony(older, '7');
      m_bPrevod = 1;
      g_FormatKatalogu = 0;
      const int read = NactiSouborZnacky(brand, older, mode);
      g_FormatKatalogu = 1;
      m_bPrevod = 0;
      if (read) {
        brand->FileTitle = JmenoBezPripony(path);
        UlozSouborZnacky(brand);
      }
      return read;
    }
    CString text;
    text.Format("Nepodařilo se otevřít soubor:\n%s\n%s", path, (const char*)stream.GetFailureText(path));
    TRACE_E(text);
    return 0;
  }
  switch (OverHlavickuKatalogu(stream, 50, nullptr)) {
    case HLAVICKA_NECITELNA: {
      CString text;
      text.Format("Chyba při ověřování souboru %s", path);
      PMessageBox(m_hWnd, text, AfxGetAppTitle(), MB_OK);
      stream.Close2();
      return 0;
    }
    case HLAVICKA_ODMITNUTA: stream.Close2(); return 0;
  }
  int read = 0;
  const BOOL registered = mode == 0 ? RegisterCatalogueInfoClasses(stream)
                        : mode == 1 ? RegisterCatalogueClasses(stream)
                                    : FALSE;
  if (registered) {
    g_pNacitanyProud = &stream;
    read = stream.Get(brand);
  }
  if (read) {
    if (!JeVyrobce()) {
      const CString title = brand->FileTitle;
      NactiOblibene(*brand, path, Nastaveni().SlozkaKatalogu);
      brand->FileTitle = title;
    }
    if (m_bVyrobce && mode == 1) OznacDuplicity(brand);
  }
  stream.Close2();
  g_pNacitanyProud = nullptr;
  if (read && DruhPripony() == 'M' && m_bPrevod && mode == 1) {
    // The inner read of a carry-over: the file is written at once as format 80.
    char* extension = Nastaveni().Ext;
    const char saved = extension[1];
    extension[1] = '8';
    g_FormatKatalogu = 1;
    brand->FileTitle = JmenoBezPripony(path);
    UlozSouborZnacky(brand);
    g_FormatKatalogu = 0;
    extension[1] = saved;
  }
  return read;
}

void CDlg_Edit::NactiSeznamZnacek() {
  CALL_STACK_MESSAGE("CDlg_Edit::NactiSeznamZnacek()");
  PockejNaVlakno();
  m_Znacka.Clear();
  mp_AktZnacka = nullptr;
  PozadejPlneni(1, 1, 1);
  NastavAdresar();
  CString pattern;
  pattern.Format("%s*.%s", (const char*)m_strAdresar, Pripona());
  TRACE_I("Cesta na katalgy: " << (const char*)pattern);
  m_Seznam.DeleteAll();
  WIN32_FIND_DATAA found;
  HANDLE search = ::FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) {
    const bool carry = DruhPripony() == 'M' || (DruhEdice() == EDICE_VLASTNI && Stav().Edice &&
                                                 Stav().Edice->FormatKatalogu);
    if (carry && g_FormatKatalogu == 1 && !m_bPrevod) {
      m_bPrevod = 1;
      g_FormatKatalogu = 0;
      Nastaveni().Ext[1] = '7';
      NactiSeznamZnacek();
      g_FormatKatalogu = 1;
      m_bPrevod = 0;
      Nastaveni().Ext[1] = '8';
    }
    return;
  }
  CWaitCursor wait;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const size_t length = strlen(found.cFileName);
    if (length >= 3 && _stricmp(found.cFileName + length - 3, "obl") == 0) continue;
    CZnacka* brand = new CZnacka;
    brand->FileTitle = JmenoBezPripony(found.cFileName);
    if (NactiSouborZnacky(brand, m_strAdresar + found.cFileName, m_bPrevod ? 1 : 0)) {
      brand->FileTitle = JmenoBezPripony(found.cFileName);
      m_Seznam.Add(brand);
    } else {
      delete brand;
    }
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
}

// A failed save keeps m_bZmena and the objects' change marks, and remembers
// that the open file lacks edits (m_bNeulozeno) until a save succeeds.
// Every change of the open brand comes here, so the radiator count follows
// it at once (a new, copied or deleted model, row or radiator, an import).
bool CDlg_Edit::UlozZnacku() {
  CALL_STACK_MESSAGE("CDlg_Edit::UlozZnacku()");
  if (mp_AktZnacka) {
    OznacDuplicity(&m_Znacka);
    mp_AktZnacka->Complete = m_Znacka.JeKompletni();
    UkazPocetTeles(m_Znacka);
  }
  const bool saved = UlozSouborZnacky(&m_Znacka);
  if (saved) m_bZmena = 0;
  m_bNeulozeno = saved ? 0 : 1;
  return saved;
}

void CDlg_Edit::UkazPocetTeles(const CZnacka& brand) {
  char count[16];
  sprintf(count, "%d", brand.PocetTeles());
  ::SetDlgItemTextA(m_hWnd, IDC_POCET, count);
}

bool CDlg_Edit::UlozSouborZnacky(CZnacka* brand) {
  CALL_STACK_MESSAGE("CDlg_Edit::UlozSouborZnacky()");
  if (!brand || brand->FileTitle.IsEmpty()) return true;
  CWaitCursor wait;
  const char kind = DruhPripony();
  if (m_bVyrobce || (kind != 'A' && kind != 'P')) {
    NastavAdresar();
    const CString path = CestaSouboru(brand->FileTitle);
    CIdStream stream;
    if (!UlozKatalog(stream, path, *brand)) {
      ZpravaOUlozeni(stream, path);
      return false;
    }
  }
  if (JeVyrobce()) return true;
  const CString favourites =
      CestaOblibenychProZapis(Nastaveni().SlozkaKatalogu, brand->FileTitle, Nastaveni().Ext);
  if (brand->MaOblibene()) {
    CIdStream stream;
    if (!UlozOblibene(stream, favourites, *brand)) {
      ZpravaOUlozeni(stream, favourites);
      return false;
    }
  } else if (Existuje(favourites)) {
    ::DeleteFileA(favourites);
  }
  return true;
}

void CDlg_Edit::OznacDuplicity(CZnacka* brand) {
  for (int m = 0; m < brand->Models.Count; m++) {
    CModel* model = brand->Models.Array[m];
    for (int r = 0; r < model->Rows.Count; r++) {
      CRada* row = model->Rows.Array[r];
      row->ErrorMark = 0;
      for (int t = 0; t < row->Radiators.Count; t++) row->Radiators.Array[t]->ErrorMark = 0;
    }
    for (int r = 0; r < model->Rows.Count; r++) {
      CRada* row = model->Rows.Array[r];
      CRada* first = model->NajdiRaduPodleID(row->RowID);
      if (first && first != row) first->ErrorMark = row->ErrorMark = 1;
      for (int t = 0; t < row->Radiators.Count; t++) {
        CTeleso* radiator = row->Radiators.Array[t];
        CTeleso* same = row->NajdiTelesoPodleID(radiator->RadiatorID);
        if (same && same != radiator) same->ErrorMark = radiator->ErrorMark = 1;
      }
    }
  }
}

// "Ulož jako 80" (variant 1) and "Ulož jako 70" (0): the open file is
// written in the other variant, and the dialog stays in its own. The open
// file is brought up to date first: the copy's save clears the change marks.
// Only a copy that was written is told as saved; a failed one leaves the open
// file's state as it was.
void CDlg_Edit::SaveAs(int variant) {
  if ((m_bZmena || m_bNeulozeno) && !UlozZnacku()) return;
  NastavVariantu(variant);
  const bool saved = UlozZnacku();
  m_bZmena = m_bNeulozeno = 0;
  NastavAdresar();
  if (saved) {
    CString text;
    text.Format("Soubor\n\"%s%s.%s\"\nbyl uložen.", (const char*)m_strAdresar, (const char*)m_Znacka.FileTitle,
                Nastaveni().Ext);
    PMessageBox(m_hWnd, text, "Info", MB_OK | MB_ICONINFORMATION);
  }
  NastavVariantu(variant ? 0 : 1);
}

}  // namespace tobrask
