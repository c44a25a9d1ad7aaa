// A dialog living in an MDI child: CMDIDialog creates its own frame, a
// CMDIDialogHolder, when it initialises and moves itself into it. The holder
// keeps the dialog filling its client area, remembers the focus across MDI
// activation, routes commands to the focused control and the dialog, asks
// QueryClose before closing, keeps a placement record current and forwards
// the program's private messages to the dialog.
#pragma once

#include "framedrag.h"
#include "pdialog.h"

// Sent to the active MDI child (or a property page): remember the focus.
#define WM_SAVE_FOCUS 0xC402
// The program's private messages that a holder passes to its dialog.
#define WM_MDIDIALOG_FIRST 0xC403
#define WM_MDIDIALOG_LAST 0xC4C8

class CMDIDialogHolder;

class CMDIDialog : public CPDialog {
public:
  CMDIDialog(UINT dialogId, BOOL resizable, int holderArgument, BOOL usePlacement, WINDOWPLACEMENT* placement);
  BOOL OnInitDialog() override;
  // Enter and Esc never end an MDI dialog.
  void OnOK() override {}
  void OnCancel() override {}
  void SetTitle(const char* text);

  BOOL m_bResizable;
  int m_nHolderArgument;
  BOOL m_bUsePlacement;
  WINDOWPLACEMENT* m_pPlacement;   // of the program configuration; may be null
  DWORD m_dwHolderStyle;
  int m_nShowCommand;
  CMDIDialogHolder* m_pHolder;
};

// Shared by the holder and each command routing that runs through it, so a
// command that destroys the holder does not free it under the routing.
struct structCommandState {
  int Count;
  UINT LastID;
  int LastCode;
  void* LastExtra;
  AFX_CMDHANDLERINFO* LastHandlerInfo;
};

// A window to take the focus from a remembered control that has been
// disabled; null when none fits.
HWND FocusReplacement(HWND remembered);

class CMDIDialogHolder : public CMDIChildWnd {
public:
  // Registers the holder's window class once per process.
  static BOOL RegisterClass(WORD iconId);
  static CString s_ClassName;   // empty until registered
  // Moves and shrinks the resizable holders of an MDI area back into it (the
  // area shows no scroll bars to reach what sticks out); maximised and
  // minimised ones are left alone.
  static void KeepInside(HWND mdiClient);

  CMDIDialogHolder(int holderArgument, int width, int height, CMDIDialog* dialog);
  ~CMDIDialogHolder() override;

  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int m_nMinWidth;
  int m_nMinHeight;
  int m_nHolderArgument;
  CMDIDialog* m_pDialog;          // owned
  HWND m_hFocus;                  // last focused window inside the holder
  structCommandState* m_pCommandState;
  BOOL m_bFrameDrag;
  CFrameDrag m_FrameDrag;

protected:
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* mmi);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnClose();
  afx_msg BOOL OnNcActivate(BOOL active);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd);
  afx_msg LRESULT OnSaveFocus(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  BOOL RouteCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
  void StorePlacement();
  void RememberFocus();
  void RestoreFocus();
  void DragTo(LPARAM clientPoint);
  void EndFrameDrag(LPARAM clientPoint);
};
