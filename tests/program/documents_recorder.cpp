/*
 * Calls such as create, fill, print and destroy append a text to one shared list in the order they
 * arrive, and take their answers from the same script object. A test sets the answers, drives the
 * frame and then compares the list. Document handles are only numbers and are not dereferenced
 * here; the live count rises on create and falls on destroy, so a count of zero at the end shows
 * that nothing was left over. The modal dialogs return at once without a window, while the preview
 * opens a real one and reports its end to the main frame by message.
 */
#include "documents_recorder.h"

#include "MainFrm.h"

namespace documents {
// Nothing here resets this object, so a test that expects document 1 or an empty list must assign
// a fresh Script first.
Script script;

// Document 3 under "fill" gives "fill 3". A null handle gives just "fill", the same text as a call
// that has no document.
std::string Call(const char* name, PSDocument document) {
  return document ? std::string(name) + " " + std::to_string((int)(INT_PTR)document) : std::string(name);
}

namespace {
void Log(const char* name, PSDocument document = nullptr) { script.calls.push_back(Call(name, document)); }
}  // namespace
}  // namespace documents

using documents::script;

CPrinterData g_PrinterData;

int PDLoadLibrary(const char*, HINSTANCE* module) {
  *module = ::GetModuleHandleA(nullptr);
  // The handle is the process's own module, taken without a reference, so PDUnloadLibrary has
  // nothing to release.
  return 1;
}
void PDUnloadLibrary() {}
void CleanPrintSettings() {}

PSDocument QIRAPI PSCreateDocument() {
  // Numbering starts at 1 because a handle of 0 would read as a null document.
  PSDocument document = (PSDocument)(INT_PTR)script.nextDocument++;
  ++script.liveDocuments;
  documents::Log("create", document);
  return document;
}
void PDPrepareDocument(PSDocument document, structPageSetup*) { documents::Log("prepare", document); }
void PDSetPageMargins(PSDocument document, const structPageSetup*) { documents::Log("margins", document); }
int FillDocument(CUlohaVELUNA*, PSDocument document) {
  documents::Log("fill", document);
  return 1;
}
void DestroyDocument(PSDocument* cell) {
  // The caller's cell is cleared before the null test, so a second call on the same cell neither
  // logs nor lowers the count again.
  PSDocument document = *cell;
  *cell = nullptr;
  if (!document) return;
  --script.liveDocuments;
  documents::Log("destroy", document);
}
int PDHasPrinter(PSDocument document) {
  documents::Log("has printer", document);
  return script.noPrinter ? 0 : 1;
}
int QIRAPI PSPrintA(PSDocument document, HWND parent, const char* title) {
  CMainFrame* frame = GetMainFrame();
  // With title "Dům", the frame as parent and document 2 the text is "print Dům frame 2". It says
  // "other" for a different parent and also when there is no main frame.
  documents::Log(std::string(std::string("print ") + title + (frame && parent == frame->m_hWnd ? " frame" : " other")).c_str(), document);
  return 1;
}
int QIRAPI PSSelectOutputDeviceA(PSDocument document, int mode, const QIRDeviceA* device) {
  CMainFrame* frame = GetMainFrame();
  // The parent window is read from the first bytes of the device structure, so this holds only
  // while a window handle lies there.
  const HWND* parent = reinterpret_cast<const HWND*>(device);
  bool ours = frame && parent && *parent == frame->m_hWnd;
  documents::Log((std::string("device ") + std::to_string(mode) + (ours ? " frame" : " other")).c_str(), document);
  return 1;
}
int QIRAPI PSUpdateViews(PSDocument document) {
  documents::Log("views", document);
  return 1;
}
CPrinterData::CPrinterData() : document(nullptr), bins(10, 5), forms(20, 10) { printer[0] = port[0] = 0; }
int CPrinterData::UpdatePageSettings(structPageSetup*) {
  documents::Log("printer settings");
  return 1;
}
// The page setup sheet's construction and paper page ask for these.
int CPrinterData::RefreshPrinter() { return 1; }
int CPrinterData::SelectDevice(QIRDOC, const structPageSetup&) { return 1; }

INT_PTR CDlg_Dokument::DoModal() {
  documents::Log("sections");
  // Answers are used up front to back, one per dialog.
  if (script.sectionsAnswers.empty()) return IDOK;
  int answer = script.sectionsAnswers.front();
  script.sectionsAnswers.pop_front();
  return answer;
}

INT_PTR CDlg_UdajeProTisk::DoModal() {
  documents::Log("job data");
  // The texts are copied before the edit runs, so jobDataSeen keeps what the frame passed in. The
  // edit runs even when the answer is a cancel, which lets a test check that cancelled changes are
  // dropped.
  script.jobDataSeen = {m_PageZakazky.m_Projektant, m_PageZakazky.m_Stavba, m_PageZakazky.m_Zakazka};
  if (script.jobDataEdit) script.jobDataEdit(m_PageZakazky);
  return script.jobDataAnswer;
}

INT_PTR CPageSetupDlg::DoModal() {
  documents::Log("page setup", m_pDocument);
  return script.pageSetupAnswer;
}

// The preview's class as the frame sees it, with a test template in place of
// the engine's views.
BEGIN_MESSAGE_MAP(CPreviewDlg, CMDIDialog)
END_MESSAGE_MAP()

CPreviewDlg::CPreviewDlg(CReBar* rebar, const char* saveFolder, PDChapterList* chapters, int* widthPointer,
                         int pageSetupAllowed, int replaceMenu)
    : CMDIDialog(documents::IDD_TEST_PREVIEW, TRUE, 0, FALSE, nullptr), m_pDocument(nullptr), m_wndPreview(this),
      m_wndContent(this, chapters), m_wndDlgBar(this), m_pReBar(rebar), m_pszSaveFolder(saveFolder),
      m_pChapters(chapters), m_nTreeWidth(150), m_pTreeWidth(widthPointer), m_bPageSetupAllowed(pageSetupAllowed),
      m_bReplaceMenu(replaceMenu), m_hSavedMenu(nullptr), m_hMenu(nullptr), m_nTool(0), m_nEngineTool(-1),
      m_nFitMode(2), m_bFirstSizing(1), m_nPageCount(0), m_nCurrentPage(0), m_nGrabOffset(0), m_bSplitting(FALSE) {}

CPreviewDlg::~CPreviewDlg() {}

BOOL CPreviewDlg::Create(CWnd* frame) {
  // Logged ahead of the failure check, so a preview that fails to open still appears in the list.
  documents::Log("preview", m_pDocument);
  if (script.previewFails) return FALSE;
  return CDialog::Create(documents::IDD_TEST_PREVIEW, frame);
}

void CPreviewDlg::UpdatePageStatus() { documents::Log("page status", m_pDocument); }
BOOL CPreviewDlg::QueryClose() { return CMDIDialog::QueryClose(); }
BOOL CPreviewDlg::OnInitDialog() { return CMDIDialog::OnInitDialog(); }
BOOL CPreviewDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return CMDIDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The answer 1 tells the frame that this child is the preview. On WM_DESTROY the log entry comes
// before the synchronous message, so "preview closed" precedes whatever the frame does in
// response.
LRESULT CPreviewDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PREVIEW_QUERY) return 1;
  if (message == WM_DESTROY) {
    documents::Log("preview closed", m_pDocument);
    if (CWnd* frame = AfxGetMainWnd()) frame->SendMessage(WM_PREVIEW_DESTROYED);
  }
  return CMDIDialog::WindowProc(message, wParam, lParam);
}

LRESULT CPreviewWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CWnd::WindowProc(message, wParam, lParam);
}
CContentWnd::~CContentWnd() {}
LRESULT CContentWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CTreeCtrl::WindowProc(message, wParam, lParam);
}
BOOL CTransparentDlgBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
  return CDialogBar::Create(parent, templateId, style, id);
}
LRESULT CTransparentDlgBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CDialogBar::WindowProc(message, wParam, lParam);
}
