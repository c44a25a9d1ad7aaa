// The print preview: a dialog in an MDI child (CPreviewDlg) with the page
// view in which the engine draws (CPreviewWnd), the optional contents tree
// (CContentWnd), a toolbar and a page-status bar in the main frame's rebar
// (CTransparentDlgBar), and a menu that stands in for the frame's while it
// is open. The output commands (files, clipboard, e-mail, Word) are in
// PreviewOutput.cpp.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>
#include <afxext.h>

#include "mdidialogholder.h"
#include "pcontrols.h"
#include "previewengine.h"
#include "PreviewMessages.h"
#include "previewres.h"

class CPreviewDlg;

class CPreviewWnd : public CWnd {
public:
  explicit CPreviewWnd(CPreviewDlg* dialog) : m_pDialog(dialog) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CPreviewDlg* m_pDialog;

private:
  BOOL OnKeyDown(UINT key);
  BOOL OnWheel(short delta, UINT keys, LPARAM screenPoint);
  BOOL CanScrollUp() const;
  BOOL CanScrollDown() const;
  void Scroll(int code);
};

class CContentWnd : public CTreeCtrl {
public:
  CContentWnd(CPreviewDlg* dialog, PDChapterList* chapters) : m_pDialog(dialog), m_pChapters(chapters) {}
  ~CContentWnd() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void FillContent();
  // A click on an item: the view goes to its chapter's place.
  void OnItemClick();

  CPreviewDlg* m_pDialog;
  CImageList m_Images;
  PDChapterList* m_pChapters;
};

// The page-status bar: its parent paints behind it, so it looks transparent.
class CTransparentDlgBar : public CDialogBar {
public:
  explicit CTransparentDlgBar(CPreviewDlg* dialog) : m_pDialog(dialog) {}
  ~CTransparentDlgBar() override {}
  BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CPreviewDlg* m_pDialog;
};

class CPreviewDlg : public CMDIDialog {
public:
  // Tools and fit modes.
  enum { TOOL_PAN = 0, TOOL_ZOOM = 1, TOOL_SELECT = 2, TOOL_SNAPSHOT = 3 };
  enum { FIT_PAGE_WIDTH = 0, FIT_WHOLE_PAGE = 1, FIT_FREE = 2 };

  CPreviewDlg(CReBar* rebar, const char* saveFolder, PDChapterList* chapters, int* widthPointer,
              int pageSetupAllowed, int replaceMenu);
  ~CPreviewDlg() override;

  void SetDocument(PSDocument document) { m_pDocument = document; }
  BOOL Create(CWnd* parent);
  // "Stránka %d / %d" in the dialog bar.
  void UpdatePageStatus();
  BOOL QueryClose() override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // Navigation and zoom, shared by the commands, the keys and the wheel.
  void GoToPage(int page, BOOL bottom = FALSE);
  void GoToFirst();
  void GoToLast();
  void GoToNext();
  void GoToPrevious(BOOL bottom);
  // {page, x, y}: x and y in 1/300 inch from the page's corner.
  void GoToPoint(int page, int x, int y);
  void ZoomIn(POINT at);
  void ZoomOut();
  // The engine's zoom ratio; FALSE (traced) when the query fails.
  BOOL ZoomRatio(double* ratio);
  BOOL HasSelection();
  // The engine tool from the chosen tool and the held Ctrl and Alt keys.
  void SetEngineTool();
  static int EngineToolFor(int tool, BOOL ctrl, BOOL alt);
  void Layout();

  PSDocument m_pDocument;
  CPreviewWnd m_wndPreview;
  CContentWnd m_wndContent;
  CPToolBar m_wndToolBar;
  CTransparentDlgBar m_wndDlgBar;
  CReBar* m_pReBar;
  const char* m_pszSaveFolder;
  PDChapterList* m_pChapters;
  int m_nTreeWidth;
  int* m_pTreeWidth;
  int m_bPageSetupAllowed;
  int m_bReplaceMenu;
  HMENU m_hSavedMenu;
  HMENU m_hMenu;
  int m_nTool;
  int m_nEngineTool;
  int m_nFitMode;
  int m_bFirstSizing;
  int m_nPageCount;
  int m_nCurrentPage;
  // Splitter drag: the grab offset while the mouse is captured.
  int m_nGrabOffset;
  BOOL m_bSplitting;

protected:
  afx_msg void OnPan();
  afx_msg void OnZoomTool();
  afx_msg void OnSelectTool();
  afx_msg void OnSnapshot();
  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg void OnWholePage();
  afx_msg void OnPageWidth();
  afx_msg void OnFirst();
  afx_msg void OnPrevious();
  afx_msg void OnNext();
  afx_msg void OnLast();
  afx_msg void OnCopy();
  afx_msg void OnCopyAll();
  afx_msg void OnClearSelection();
  afx_msg void OnSaveAs();
  afx_msg void OnMail();
  afx_msg void OnWord();
  afx_msg void OnClose();
  afx_msg void OnNotImplemented();
  afx_msg void OnUpdatePan(CCmdUI* cmdUI);
  afx_msg void OnUpdateZoomTool(CCmdUI* cmdUI);
  afx_msg void OnUpdateSelectTool(CCmdUI* cmdUI);
  afx_msg void OnUpdateSnapshot(CCmdUI* cmdUI);
  afx_msg void OnUpdateBackward(CCmdUI* cmdUI);
  afx_msg void OnUpdateForward(CCmdUI* cmdUI);
  afx_msg void OnUpdateSelection(CCmdUI* cmdUI);
  afx_msg void OnUpdateAlways(CCmdUI* cmdUI);
  afx_msg void OnUpdateWord(CCmdUI* cmdUI);
  afx_msg LRESULT OnPreviewQuery(WPARAM, LPARAM) { return 1; }
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnContextMenuMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnContentClick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  void SetTool(int tool);
  void Fit(int mode);
  void CreateBars();
  void OnShown();
  void OnDestroyed();
  void ShowContextMenu(LPARAM screenPoint);
  BOOL OnSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL InSplitter(POINT client) const;
};
