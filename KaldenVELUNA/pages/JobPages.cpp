#include "JobPages.h"

#include "PageMistnosti.h"
#include "PageNavrhTeles.h"
#include "PageProvSkup.h"
#include "PageVeluna.h"
#include "PageVeluna2.h"
#include "Page_Zakazka.h"

namespace {

CPTabCtrlPage* MakeJobPage(CDlg_Main* window) {
  CPage_Zakazka* page = new CPage_Zakazka(window);
  page->m_pFrameWnd = window->m_pHolder;
  return page;
}

CPTabCtrlPage* MakeGroupsPage(CDlg_Main* window) {
  CPage_ProvSkup* page = new CPage_ProvSkup(window);
  page->SetJobWindow(window->m_pHolder, window);
  return page;
}

CPTabCtrlPage* MakeRoomsPage(CDlg_Main* window) {
  CPage_Mistnosti* page = new CPage_Mistnosti(window);
  page->SetJobWindow(window->m_pHolder, window);
  return page;
}

CPTabCtrlPage* MakeItemsPage(CDlg_Main* window) {
  CPage_Veluna* page = new CPage_Veluna(window);
  page->SetFrameWindow(window->m_pHolder);
  return page;
}

CPTabCtrlPage* MakeDesignPage(CDlg_Main* window) {
  CPage_NavrhTeles1* page = new CPage_NavrhTeles1(window);
  page->SetFrameWindow(window->m_pHolder);
  return page;
}

CPTabCtrlPage* MakeSummaryPage(CDlg_Main* window) {
  CPage_Veluna2* page = new CPage_Veluna2(window);
  page->SetJobWindow(window->m_pHolder, window);
  return page;
}

}  // namespace

structJobPage g_JobPages[CDlg_Main::PAGES] = {
  {"Zakázka", "Zákazka", MakeJobPage},
  {"Radiátory", "Radiátory", MakeItemsPage},
  {"Sumarizace", "Sumarizácia", MakeSummaryPage},
  {"Provozní skupiny", "Prevádzkové skupiny", MakeGroupsPage},
  {"Místnosti", "Miestnosti", MakeRoomsPage},
  {"Návrh těles", "Navrhovanie telies", MakeDesignPage},
};
