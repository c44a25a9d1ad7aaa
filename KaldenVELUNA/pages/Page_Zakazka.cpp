/*
 * Ties the page's controls straight to the texts of the global Uloha, keeping no copy of its own.
 * Transfer moves the six texts in both directions and raises m_nTransferring meanwhile, so that
 * OnEditChange can tell its writes from typing. Price-list names travel only towards the dialog,
 * through PriceListShown. QueryClose fetches the typed texts back into the job.
 */
#include "Page_Zakazka.h"

#include "CallStack.h"
#include "ConfigVELUNA.h"
#include "Folders.h"
#include "Program.h"
#include "StrankyResource.h"
#include "UlohaVELUNA.h"

namespace {
const int TEXT_SIZE = VELIKOST_TEXTU_ULOHY;
}  // namespace

// The folder is joined as it stands, so it must end in a backslash. A missing "velunamrizky.csv"
// shows as "velunamrizky.csv - nenájdený"; an empty name returns early, or the folder alone would
// be looked up.
CString PriceListShown(const CString& name, const char* folder) {
  if (name.IsEmpty()) return name;
  CString path = CString(folder) + name;
  return FileExists(path) ? name : name + " - nenájdený";
}

BEGIN_MESSAGE_MAP(CPage_Zakazka, CPTabCtrlPage)
  ON_WM_HELPINFO()
  ON_COMMAND(IDC_ZAK_ZAVRIT, OnZavrit)
  ON_CONTROL_RANGE(EN_CHANGE, 0, 0xFFFF, OnEditChange)
END_MESSAGE_MAP()

CPage_Zakazka::CPage_Zakazka(CWnd* parent)
    : CPTabCtrlPage(IDD_ZAKAZKA, parent, FALSE), m_pFrameWnd(nullptr), m_nTransferring(0) {}

CPage_Zakazka::~CPage_Zakazka() {}

BOOL CPage_Zakazka::OnInitDialog() {
  SetResize(IDC_ZAK_ZAVRIT, 100, 100, 0, 0);
  CPTabCtrlPage::OnInitDialog();
  return 1;
}

void CPage_Zakazka::Transfer(CTransfer* t) {
  CALL_STACK_MESSAGE("CPage_Zakazka::Transfer()");
  m_nTransferring = 1;
  t->TransferString(IDC_ZAK_POPIS, Uloha.m_Popis, TEXT_SIZE, TRUE);
  t->TransferString(IDC_ZAK_PROJEKTANT, Uloha.m_Projektant, TEXT_SIZE, TRUE);
  t->TransferString(IDC_ZAK_ODBERATEL, Uloha.m_Odberatel, TEXT_SIZE, TRUE);
  t->TransferString(IDC_ZAK_POZNAMKA, Uloha.m_Poznamka, TEXT_SIZE, TRUE);
  t->TransferString(IDC_ZAK_STAVBA, Uloha.m_Stavba, TEXT_SIZE, TRUE);
  t->TransferString(IDC_ZAK_MISTO, Uloha.m_Misto, TEXT_SIZE, TRUE);
  // Names are never read back: the mark added for a missing file would end up in the job.
  if (t->Direction == CTransfer::ToDialog) {
    ShowPriceList(t, IDC_ZAK_CENIK1, Uloha.m_CenikRadiatoru);
    ShowPriceList(t, IDC_ZAK_CENIK2, Uloha.m_CenikKonvektoru);
    ShowPriceList(t, IDC_ZAK_CENIK3, Uloha.m_CenikMrizek);
    ShowPriceList(t, IDC_ZAK_CENIK4, Uloha.m_CenikCtvrty);
  }
  m_nTransferring = 0;
}

// The job's own name stays unmarked: the page shows a copy.
void CPage_Zakazka::ShowPriceList(CTransfer* t, int id, const CString& name) {
  CString shown = PriceListShown(name, g_Config.PriceListFolder);
  t->TransferString(id, shown, TEXT_SIZE, TRUE);
}

BOOL CPage_Zakazka::QueryClose() { return TransferData(CTransfer::FromDialog); }

void CPage_Zakazka::OnZavrit() {
  // Posted, not sent, so this handler returns before the frame handles the close.
  if (m_pFrameWnd) m_pFrameWnd->PostMessage(WM_CLOSE);
}

void CPage_Zakazka::OnEditChange(UINT id) {
  // Only a change the designer typed marks the job; a transfer's own
  // changes are not.
  if (m_nTransferring) return;
  // The focus test leaves out texts set by code outside Transfer, which also raise EN_CHANGE.
  const HWND edit = ::GetDlgItem(m_hWnd, id);
  if (edit && edit == ::GetFocus()) Uloha.m_Zmeneno = 1;
}

BOOL CPage_Zakazka::OnHelpInfo(HELPINFO*) {
  ShowHelpTopic(m_hWnd, "Veluna.htm");
  return TRUE;
}
