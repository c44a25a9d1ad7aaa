// The editor's worker thread: waits on the event "Stop", then loads the
// chosen catalogue file and refills the model, row and radiator grids in
// that order. The user-interface thread only sets requests and m_bStop.
#include <windows.h>

#include "CallStack.h"
#include "DlgEdit.h"
#include "Knihovna.h"
#include "Model.h"
#include "Rada.h"
#include "idstream.h"
#include "trace.h"

namespace tobrask {

void __cdecl CDlg_Edit::Fill_Grid234(structStartVlakna* record) {
  CTrace().SetThreadName("Fill_Grid234");
  TRACE_I("Begin");
  record->Dialog->SmyckaVlakna();
}

void CDlg_Edit::SmyckaVlakna() {
  m_bFillGrid2 = m_bFillGrid3 = m_bFillGrid4 = 0;
  for (;;) {
    if (m_bKonec) return;
    m_bStop = 0;
    m_bWaiting = 1;
    TRACE_I("Waits on START == TRUE");
    ::WaitForSingleObject(m_hStop, INFINITE);
    m_bWaiting = 0;
    TRACE_I("Waits on START == FALSE");
    if (m_bKonec) return;
    m_bStop = 0;
    if (m_bFillGrid2 && !PlnGrid2()) continue;
    if (m_bFillGrid3 && !PlnGrid3()) continue;
    if (m_bFillGrid4) PlnGrid4();
  }
}

// Each refill answers false when it stopped early (back to waiting).
bool CDlg_Edit::PlnGrid2() {
  TRACE_I("Fill G2");
  m_bFillGrid2 = 0;
  if (!m_bReload) {
    CleanGrid2();
  } else if (mp_AktZnacka) {
    m_bLoading = 1;
    const CString path = CestaSouboru(mp_AktZnacka->FileTitle);
    m_Znacka.Clear();
    // Only the open file's count is shown: the list and the height search
    // read other files too.
    if (NactiSouborZnacky(&m_Znacka, path, 1)) UkazPocetTeles(m_Znacka);
    m_Znacka.FileTitle = mp_AktZnacka->FileTitle;
    m_bLoading = 0;
    m_bReload = 0;
  }
  if (m_bStop) {
    TRACE_I("STOP G2");
    m_bStop = 0;
    return false;
  }
  CGrid& grid = *mp_Grid2;
  ::SendMessageA(grid.m_hWnd, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < m_Znacka.Models.Count; i++) {
    if (m_bStop) {
      ::SendMessageA(grid.m_hWnd, WM_SETREDRAW, TRUE, 0);
      CleanGrid2();
      return false;
    }
    CModel* model = m_Znacka.Models.Array[i];
    if (!ModelProjde(model)) continue;
    const int index = grid.AddItem(model, TRUE, FALSE);
    if (model == mp_SelectModel) {
      m_nIndexGrid2 = index;
      mp_SelectModel = nullptr;
    }
  }
  if (mp_Grid1->GetItemCount() > 0 && !Nastaveni().Oblibene) grid.SetHintText(0, HINT_PRAVYM);
  ::SendMessageA(grid.m_hWnd, WM_SETREDRAW, TRUE, 0);
  grid.Refresh();
  if (grid.GetItemCount() > 0) {
    m_bInternalSelect = 1;
    const int row = m_nIndexGrid2 < grid.GetItemCount() ? m_nIndexGrid2 : 0;
    grid.SetItemState(row, 12, 12);
    grid.EnsureVisible(row, nullptr);
    m_bInternalSelect = 0;
  }
  return true;
}

bool CDlg_Edit::PlnGrid3() {
  m_bFillGrid3 = 0;
  mp_Grid3->SetHintText(0, "");
  mp_Grid4->SetHintText(0, "");
  CleanGrid3();
  CleanGrid4();
  CGrid& grid = *mp_Grid3;
  CModel* model = mp_AktModel;
  ::SendMessageA(grid.m_hWnd, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; model && i < model->Rows.Count; i++) {
    if (m_bStop) {
      ::SendMessageA(grid.m_hWnd, WM_SETREDRAW, TRUE, 0);
      CleanGrid3();
      return false;
    }
    if (!mp_AktModel) {
      ::SendMessageA(grid.m_hWnd, WM_SETREDRAW, TRUE, 0);
      return false;
    }
    CRada* row = model->Rows.Array[i];
    if (!RadaProjde(row)) continue;
    const int index = grid.AddItem(row, TRUE, FALSE);
    if (row == mp_SelectRada) {
      m_nIndexGrid3 = index;
      mp_SelectRada = nullptr;
    }
  }
  if (mp_Grid2->GetItemCount() > 0) grid.SetHintText(0, HINT_PRAVYM);
  ::SendMessageA(grid.m_hWnd, WM_SETREDRAW, TRUE, 0);
  grid.Refresh();
  if (grid.GetItemCount() > 0) {
    m_bInternalSelect = 1;
    const int row = m_nIndexGrid3 < grid.GetItemCount() ? m_nIndexGrid3 : 0;
    grid.SetItemState(row, 12, 12);
    grid.EnsureVisible(row, nullptr);
    m_bInternalSelect = 0;
  }
  return true;
}

bool CDlg_Edit::PlnGrid4() {
  m_bFillGrid4 = 0;
  mp_Grid4->SetHintText(0, "");
  CleanGrid4();
  CGrid& grid = *mp_Grid4;
  CRada* row = mp_AktRada;
  ::SendMessageA(grid.m_hWnd, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; row && i < row->Radiators.Count; i++) {
    if (m_bStop || !mp_AktRada) {
      ::SendMessageA(grid.m_hWnd, WM_SETREDRAW, TRUE, 0);
      CleanGrid4();
      return false;
    }
    CTeleso* radiator = row->Radiators.Array[i];
    const int index = grid.AddItem(radiator, TRUE, FALSE);
    if (radiator == mp_SelectTeleso) {
      m_nIndexGrid4 = index;
      mp_SelectTeleso = nullptr;
    }
  }
  if (mp_Grid3->GetItemCount() > 0) grid.SetHintText(0, HINT_PRAVYM);
  ::SendMessageA(grid.m_hWnd, WM_SETREDRAW, TRUE, 0);
  grid.Refresh();
  if (grid.GetItemCount() > 0) {
    const int at = m_nIndexGrid4 < grid.GetItemCount() ? m_nIndexGrid4 : 0;
    grid.SetItemState(at, 12, 12);
    grid.EnsureVisible(at, nullptr);
  }
  return true;
}

void CDlg_Edit::PozadejPlneni(int grid2, int grid3, int grid4) {
  if (grid2) m_bFillGrid2 = 1;
  if (grid3) m_bFillGrid3 = 1;
  if (grid4) m_bFillGrid4 = 1;
  if (m_hStop) ::SetEvent(m_hStop);
}

// A stop request; a file load in progress is aborted.
void CDlg_Edit::ZastavANacitani() {
  if (m_bWaiting) return;
  m_bStop = 1;
  if (m_bLoading) {
    CIdStream* stream = g_pNacitanyProud;
    if (stream) stream->Abort();
  }
}

// Before items are removed: the worker must be idle. The worker's own
// selection handling sends messages to this thread, so the wait pumps them.
void CDlg_Edit::PockejNaVlakno() {
  if (!m_hThread) return;
  m_bStop = 1;
  // A host routine that never runs the worker ends its thread at once.
  while (!m_bWaiting && ::WaitForSingleObject(m_hThread, 0) == WAIT_TIMEOUT) {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_SENDMESSAGE)) {
    }
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
  }
}

// The dialog's end: the worker leaves its loop and its thread ends. Messages
// it sends meanwhile are processed, so that it cannot wait on this thread.
void CDlg_Edit::UkonciVlakno() {
  if (!m_hThread) return;
  m_bKonec = 1;
  m_bStop = 1;
  if (m_hStop) ::SetEvent(m_hStop);
  while (::MsgWaitForMultipleObjects(1, &m_hThread, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  ::CloseHandle(m_hThread);
  m_hThread = nullptr;
}

}  // namespace tobrask
