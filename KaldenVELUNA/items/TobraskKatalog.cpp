#include "TobraskKatalog.h"

#include <string.h>

#include "CallStack.h"
#include "TobraskApi.h"
#include "gdi.h"
#include "pdialog.h"
#include "pstring.h"
#include "trace.h"

namespace {

// The program's own edition: the maker's edition in the '8' catalogue format.
structEdice g_EdiceProgramu = {1, EDICE_VLASTNI, nullptr};

// Mode bits of OtevriKatalogVELUNA: 2 keeps favourites out of a caller's search.
const int REZIM_VYCHOZI = 1;
const int REZIM_VLASTNI_POZADAVEK = 2;
// NactiSoubor flags: the '8' variant of the catalogue format.
const unsigned FORMAT_8 = 1;

// "<installation>\spolecne\tobrask.dll": two levels above the program file.
CString CestaKnihovny() {
  char cesta[MAX_PATH] = "";
  GetModuleFileNameA(AfxGetInstanceHandle(), cesta, MAX_PATH);
  for (int uroven = 0; uroven < 2; uroven++) {
    char* lomitko = strrchr(cesta, '\\');
    if (lomitko != nullptr) *lomitko = 0;
  }
  CString vysledek;
  vysledek.Format("%s\\spolecne\\tobrask.dll", cesta);
  return vysledek;
}

// Loads the library when it is not loaded yet; answers its path for messages.
CString NactiKnihovnu() {
  const CString cesta = CestaKnihovny();
  if (g_hTobrask == nullptr) {
    g_hTobrask = AfxLoadLibrary(cesta);
    if (g_hTobrask == nullptr) TRACE_E("Loading " << (const char*)cesta << " failed.");
  }
  return cesta;
}

template <class F>
F Navaz(const char* nazev) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(g_hTobrask, nazev)));
}

void Chyba(CWnd* parent, const char* text) {
  if (parent != nullptr)
    parent->MessageBox(text, "Chyba", MB_OK | MB_ICONERROR);
  else
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

CString ZpravaSpusteni(const CString& cesta) { return "Spuštění\n" + cesta + "\nbylo neuspěšné."; }

// Over a cleared record: nothing of an earlier request travels with it.
void VyplnVychoziPozadavek(structDimenzovani& zaznam) {
  zaznam.Clear();
  zaznam.Priznaky = DIM_HLEDEJ;
  zaznam.Fi = 0.98;
  zaznam.Delka = 0;
  zaznam.Delka_min = 200;
  zaznam.Delka_max = 200;
  zaznam.ti = 20.0;
  zaznam.tw1 = 75.0;
  zaznam.tw2 = 60.0;
  zaznam.QTp = 1050;
  zaznam.QMu = 1050;
  zaznam.Vykon_min = 100;
  zaznam.Vykon_max = 115;
  pstrncpy(zaznam.Soubor, g_TobraskBloky.Ceniky ? g_TobraskBloky.Ceniky : "", 260);
}

}  // namespace

structTobraskBloky g_TobraskBloky = {"", &g_PGdi.m_FlexWriteAttr, nullptr, &g_EdiceProgramu};
HINSTANCE g_hTobrask = nullptr;
HWND g_hDlgDimenzovani = nullptr;
structDimenzovani g_Dimenzovani;

void TobraskKatalog_KAL(CWnd* parent, const char* radiatorList, const char* convectorList,
                        structDimenzovani* request) {
  CALL_STACK_MESSAGE("TobraskKatalog_KAL(, %s, %s, )", radiatorList ? radiatorList : "",
                     convectorList ? convectorList : "");
  const CString cesta = NactiKnihovnu();
  if (g_hTobrask == nullptr) {
    Chyba(parent, ZpravaSpusteni(cesta));
    return;
  }
  auto otevri = Navaz<OtevriKatalogVELUNAFn>("OtevriKatalogVELUNA");
  if (otevri == nullptr) {
    Chyba(parent, "Funkce GetProcAddress-TobraskKatalog-OtevriKatalog nebyla úspěšná");
    return;
  }
  int rezim = REZIM_VLASTNI_POZADAVEK;
  if (request == nullptr) {
    VyplnVychoziPozadavek(g_Dimenzovani);
    request = &g_Dimenzovani;
    rezim = REZIM_VYCHOZI;
  }
  const void* barvy = g_TobraskBloky.Barvy ? g_TobraskBloky.Barvy : g_pLabelColors;
  g_hDlgDimenzovani = reinterpret_cast<HWND>(otevri(rezim, radiatorList, convectorList, request,
                                                    g_TobraskBloky.Display, barvy, parent, g_TobraskBloky.Edice));
}

int TobraskKatalog_NactiSoubor(CXZnacka* receiver, const char* path) {
  CALL_STACK_MESSAGE("TobraskKatalog_NactiSoubor(, %s)", path ? path : "");
  const CString cesta = NactiKnihovnu();
  if (g_hTobrask == nullptr) {
    AfxMessageBox(ZpravaSpusteni(cesta), MB_OK | MB_ICONERROR);
    return 0;
  }
  auto nacti = Navaz<NactiSouborFn>("NactiSoubor");
  if (nacti == nullptr) {
    AfxMessageBox("Funkce GetProcAddress-TobraskKatalog-NactiSoubor nebyla úspěšná", MB_OK | MB_ICONERROR);
    return 0;
  }
  return nacti(FORMAT_8, receiver, path);
}

void TobraskKatalog_Uvolni() {
  CALL_STACK_MESSAGE("TobraskKatalog_Uvolni()");
  // The dialog's code goes with the library: close it first.
  if (g_hTobrask != nullptr && g_hDlgDimenzovani != nullptr && ::IsWindow(g_hDlgDimenzovani))
    ::DestroyWindow(g_hDlgDimenzovani);
  if (g_hTobrask != nullptr) AfxFreeLibrary(g_hTobrask);
  g_hTobrask = nullptr;
}
