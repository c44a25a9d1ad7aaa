#include "JobPages.h"

#include "PageMistnosti.h"
#include "Page_Zakazka.h"
#include "StrankyResource.h"

namespace {

class CPage_Prazdna : public CPTabCtrlPage {
public:
  explicit CPage_Prazdna(CWnd* parent) : CPTabCtrlPage(IDD_PRAZDNA_STRANKA, parent, FALSE) {}
};

CPTabCtrlPage* MakeJobPage(CDlg_Main* window) {
  CPage_Zakazka* page = new CPage_Zakazka(window);
  page->m_pFrameWnd = window->m_pHolder;
  return page;
}

CPTabCtrlPage* MakeRoomsPage(CDlg_Main* window) {
  CPage_Mistnosti* page = new CPage_Mistnosti(window);
  page->SetJobWindow(window->m_pHolder, window);
  return page;
}

}  // namespace

CPTabCtrlPage* MakeEmptyPage(CDlg_Main* window) { return new CPage_Prazdna(window); }

structJobPage g_JobPages[CDlg_Main::PAGES] = {
  {"Zakázka", "Zákazka", MakeJobPage},
  {"Radiátory", "Radiátory", MakeEmptyPage},
  {"Sumarizace", "Sumarizácia", MakeEmptyPage},
  {"Provozní skupiny", "Prevádzkové skupiny", MakeEmptyPage},
  {"Místnosti", "Miestnosti", MakeRoomsPage},
  {"Návrh těles", "Navrhovanie telies", MakeEmptyPage},
};
