// The nine exported functions: the boundary between the library and a host.
#include <windows.h>

#include "CallStack.h"
#include "CteniProHostitele.h"
#include "Dimenzovani.h"
#include "DlgDimVELUNA.h"
#include "DlgEdit.h"
#include "DlgDimenzovani.h"
#include "DlgVyber.h"
#include "Katalog.h"
#include "Knihovna.h"
#include "TobraskApi.h"
#include "trace.h"

#define TOBRASK_EXPORT extern "C" __declspec(dllexport)

namespace {

int ZaznamPlati(const structDimenzovani* request) {
  if (!request || (request->Velikost == DIMENZOVANI_VELIKOST && request->Verze == DIMENZOVANI_VERZE)) return 1;
  AfxMessageBox("Nesprávná verze EXE nebo DLL ", MB_OK);
  return 0;
}

// The modal choice dialog of a call without a request. Its answers go to the
// host's window, the parent it is given (none when the host gives none).
void SpustVyber(CWnd* host) {
  CWnd* parent = host && host->m_hWnd ? CWnd::FromHandle(host->m_hWnd) : nullptr;
  tobrask::CDlg_Vyber dialog(parent);
  dialog.DoModal();
}

// What the dialogs need once: asked here, outside the library's entry point.
void PripravDialogy() { Stav().PripravDialogy(AfxGetMainWnd()->GetSafeHwnd()); }

}  // namespace

TOBRASK_EXPORT INT_PTR WINAPI OtevriKatalog(int mode, structDimenzovani* request, const void* display,
                                            const void* colours, CWnd* host, structEdice* edition) {
  CALL_STACK_MESSAGE("OtevriKatalog(%d, , , , , )", mode);
  if (!ZaznamPlati(request)) return 0;
  PripravDialogy();
  tobrask::CStavKnihovny& state = Stav();
  state.PrevezmiEdiciDialogu(mode, edition);
  if (edition && (edition->Druh == EDICE_VYROBCE_7 || edition->Druh == EDICE_VYROBCE_8))
    Nastaveni().Oblibene = Nastaveni().Vyber = 0;
  Nastaveni().Sablona =
      Nastaveni().NaSirku ? CNastaveniKatalogu::SABLONA_NA_SIRKU : CNastaveniKatalogu::SABLONA_NA_VYSKU;
  state.PrevezmiBloky(display, colours);
  if (!request) {
    SpustVyber(host);
    return 0;
  }
  if (!(request->Priznaky & (DIM_HLEDEJ | DIM_SKLAD | DIM_ZOBRAZ))) return 0;
  return reinterpret_cast<INT_PTR>(tobrask::CDlg_Dimenzovani::Otevri(*request, host));
}

TOBRASK_EXPORT INT_PTR WINAPI OtevriKatalogVELUNA(int mode, const char* file1, const char* file2,
                                                  structDimenzovani* request, const void* display,
                                                  const void* colours, CWnd* host, structEdice* edition) {
  CALL_STACK_MESSAGE("OtevriKatalogVELUNA(%d, %s, %s, , , , , )", mode, file1 ? file1 : "", file2 ? file2 : "");
  if (!ZaznamPlati(request)) return 0;
  PripravDialogy();
  tobrask::CStavKnihovny& state = Stav();
  tobrask::g_FormatKatalogu = 1;
  state.RezimVELUNA = mode;
  state.Edice = edition;
  Nastaveni().PocetVyplne = tobrask::g_PocetVyplne = 0;
  state.PrevezmiBloky(display, colours);
  if (!request) {
    SpustVyber(host);
    return 0;
  }
  // Exactly a search or exactly a given radiator; 9 is neither.
  if (request->Priznaky != DIM_HLEDEJ && request->Priznaky != DIM_ZOBRAZ) return 0;
  return reinterpret_cast<INT_PTR>(tobrask::CDlg_DimVELUNA::Otevri(file1, file2, *request, host));
}

TOBRASK_EXPORT int WINAPI NactiSoubor(unsigned flags, CXZnacka* out, const char* path) {
  return tobrask::NactiSouborProHostitele(flags, out, path);
}

TOBRASK_EXPORT int WINAPI EditujKatalog(int mode, const void* display, const void* colours, CWnd* host,
                                        structEdice* edition, LPTHREAD_START_ROUTINE callWithCallStack) {
  CALL_STACK_MESSAGE("EditujKatalog(%d, , , , , )", mode);
  if (!callWithCallStack) {
    AfxMessageBox("Adresa funkce CallWithCallStack nemuze byt NULL", MB_OK);
    return 0;
  }
  PripravDialogy();
  Stav().PrevezmiEdiciDialogu(mode, edition);
  Stav().PrevezmiBloky(display, colours);
  CWnd* parent = host && host->m_hWnd ? CWnd::FromHandle(host->m_hWnd) : nullptr;
  tobrask::CDlg_Edit dialog(callWithCallStack, parent);
  dialog.DoModal();
  return 0;
}

TOBRASK_EXPORT int WINAPI DejPolozku(unsigned flags, structDimenzovani* record, structEdice* edition) {
  CALL_STACK_MESSAGE("DejPolozku(%u, , )", flags);
  // Without bit 0 the answer is the open dimensioning dialog's choice.
  if (!(flags & 1)) {
    tobrask::CDlg_Dimenzovani* dialog = tobrask::CDlg_Dimenzovani::s_pInstance;
    return dialog && dialog->m_hWnd ? dialog->DejTeleso(record) : 0;
  }
  return Stav().DejPolozkuZeSouboru(record, edition);
}

TOBRASK_EXPORT int WINAPI DejKontaktniUdaje(CString* nameAndData, structEdice* edition) {
  return Stav().DejKontaktniUdaje(nameAndData, edition);
}

TOBRASK_EXPORT int WINAPI DejNazevKatalogu(CString* out) {
  if (out) *out = "Otopná tělesa";
  return 0;
}

TOBRASK_EXPORT int WINAPI Dej_GrafDok(const char** commonFolder, GrafDokCallback callback) {
  return Stav().DejGrafDok(commonFolder ? *commonFolder : nullptr, callback);
}

TOBRASK_EXPORT int WINAPI Firemni() { return 0; }
