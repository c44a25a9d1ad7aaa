// Control bars: the toolbar and status bar common controls under the frame's
// layout and command-state updates, and a rebar that holds bars as bands.
#include "afxext.h"

#include "afxstate.h"

// A TOOLBAR resource as the resource compiler wrote it: GNU windres writes
// 32-bit width, height, count and ids; the Windows compiler a 16-bit version
// (1) followed by 16-bit fields. Answers false for anything else.
bool AfxParseToolBar(const BYTE* data, DWORD size, AfxToolBarLayout& layout) {
  auto word = [&](DWORD i) { return (UINT)(data[2 * i] | data[2 * i + 1] << 8); };
  auto dword = [&](DWORD i) { return (UINT)(word(2 * i) | word(2 * i + 1) << 16); };
  if (size >= 12 && size == 12 + 4 * (DWORD)dword(2)) {
    layout.width = (int)dword(0);
    layout.height = (int)dword(1);
    for (UINT i = 0; i < dword(2); ++i) layout.ids.push_back(dword(3 + i));
    return true;
  }
  if (size >= 8 && word(0) == 1 && size >= 8 + 2 * (DWORD)word(3)) {
    layout.width = (int)word(1);
    layout.height = (int)word(2);
    for (UINT i = 0; i < word(3); ++i) layout.ids.push_back(word(4 + i));
    return true;
  }
  return false;
}

namespace {

class CToolCmdUI : public CCmdUI {
public:
  void Enable(BOOL on) override {
    m_bEnableChanged = TRUE;
    m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? 1 : 0, 0));
  }
  void SetCheck(int check) override { m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(check ? 1 : 0, 0)); }
  void SetText(const char*) override {}
};

class CStatusCmdUI : public CCmdUI {
public:
  void Enable(BOOL on) override {
    m_bEnableChanged = TRUE;
    CStatusBar* bar = (CStatusBar*)m_pOther;
    CString text = on ? AfxLoadString(m_nID) : CString();
    if (bar->GetPaneText(m_nIndex) != text) bar->SetPaneText(m_nIndex, text);
  }
  void SetCheck(int) override {}
  void SetText(const char* text) override { ((CStatusBar*)m_pOther)->SetPaneText(m_nIndex, text); }
};
}  // namespace

CControlBar::CControlBar() : m_dwStyle(0) {}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) {
  CRect r;
  GetWindowRect(&r);
  return CSize(32767, r.Height());
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_IDLEUPDATECMDUI) {
    // The bar's frame is the target: an MDI frame offers each command to its
    // active child first and then takes it itself, as the menu does.
    CFrameWnd* frame = GetParentFrame();
    if (frame && IsWindowVisible()) OnUpdateCmdUI(frame, (BOOL)wParam);
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- CToolBar --------------------------------------------------------------

CToolBar::~CToolBar() {
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
  return CreateEx(parent, TBSTYLE_FLAT, style, CRect(0, 0, 0, 0), id);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, CRect, UINT id) {
  m_dwStyle = style & CBRS_ALL;
  DWORD windowStyle = (style & ~CBRS_ALL) | ctrlStyle | WS_CHILD | TBSTYLE_TOOLTIPS | CCS_NOPARENTALIGN |
                      CCS_NORESIZE | CCS_NODIVIDER;
  if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, windowStyle, CRect(0, 0, 100, 30), parent, id))
    return FALSE;
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  return TRUE;
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
  m_sizeButton = button;
  m_sizeImage = image;
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
}

BOOL CToolBar::LoadToolBar(UINT id) {
  const char* name = MAKEINTRESOURCEA(id);
  HINSTANCE instance = AfxFindResourceHandle(name, MAKEINTRESOURCEA(241));
  HRSRC resource = ::FindResourceA(instance, name, MAKEINTRESOURCEA(241));
  HGLOBAL loaded = resource ? ::LoadResource(instance, resource) : nullptr;
  const BYTE* data = loaded ? (const BYTE*)::LockResource(loaded) : nullptr;
  AfxToolBarLayout layout;
  if (!data || !AfxParseToolBar(data, ::SizeofResource(instance, resource), layout)) return FALSE;
  SetSizes(CSize(layout.width + 7, layout.height + 7), CSize(layout.width, layout.height));
  return LoadBitmap(id) && SetButtons(layout.ids.data(), (int)layout.ids.size());
}

BOOL CToolBar::LoadBitmap(UINT id) {
  HINSTANCE instance = AfxFindResourceHandle(MAKEINTRESOURCEA(id), (const char*)RT_BITMAP);
  HBITMAP bitmap = ::CreateMappedBitmap(instance, id, 0, nullptr, 0);
  if (!bitmap) return FALSE;
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
  m_hBitmap = bitmap;
  BITMAP info = {};
  ::GetObjectA(bitmap, sizeof(info), &info);
  TBADDBITMAP add = {nullptr, (UINT_PTR)bitmap};
  int count = m_sizeImage.cx > 0 ? info.bmWidth / m_sizeImage.cx : 0;
  return SendMessage(TB_ADDBITMAP, count, (LPARAM)&add) != -1;
}

BOOL CToolBar::AddReplaceBitmap(HBITMAP bitmap) {
  BITMAP info = {};
  ::GetObjectA(bitmap, sizeof(info), &info);
  int count = m_sizeImage.cx > 0 ? info.bmWidth / m_sizeImage.cx : 0;
  BOOL added;
  if (m_hBitmap) {
    TBREPLACEBITMAP replace = {nullptr, (UINT_PTR)m_hBitmap, nullptr, (UINT_PTR)bitmap, count};
    added = (BOOL)SendMessage(TB_REPLACEBITMAP, 0, (LPARAM)&replace);
  } else {
    TBADDBITMAP add = {nullptr, (UINT_PTR)bitmap};
    added = SendMessage(TB_ADDBITMAP, count, (LPARAM)&add) != -1;
  }
  if (!added) return FALSE;
  if (m_hBitmap) ::DeleteObject(m_hBitmap);
  m_hBitmap = bitmap;
  return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
  while (SendMessage(TB_DELETEBUTTON, 0)) {
  }
  int image = 0;
  for (int i = 0; i < count; ++i) {
    TBBUTTON button = {};
    if (ids[i] == ID_SEPARATOR) {
      button.fsStyle = TBSTYLE_SEP;
    } else {
      button.iBitmap = image++;
      button.idCommand = (int)ids[i];
      button.fsState = TBSTATE_ENABLED;
      button.fsStyle = TBSTYLE_BUTTON;
    }
    if (!SendMessage(TB_ADDBUTTONSA, 1, (LPARAM)&button)) return FALSE;
  }
  return TRUE;
}

int CToolBar::CommandToIndex(UINT id) const { return (int)SendMessage(TB_COMMANDTOINDEX, id); }

UINT CToolBar::GetItemID(int index) const {
  TBBUTTON button = {};
  SendMessage(TB_GETBUTTON, index, (LPARAM)&button);
  return (UINT)button.idCommand;
}

void CToolBar::GetItemRect(int index, LPRECT r) const { SendMessage(TB_GETITEMRECT, index, (LPARAM)r); }

UINT CToolBar::GetButtonStyle(int index) const {
  TBBUTTON button = {};
  SendMessage(TB_GETBUTTON, index, (LPARAM)&button);
  return MAKELONG(button.fsStyle, button.fsState);
}

void CToolBar::SetButtonStyle(int index, UINT style) {
  TBBUTTONINFOA info = {};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_STYLE | TBIF_STATE | TBIF_BYINDEX;
  info.fsStyle = (BYTE)LOWORD(style);
  info.fsState = (BYTE)HIWORD(style);
  SendMessage(TB_SETBUTTONINFOA, index, (LPARAM)&info);
}

CSize CToolBar::CalcFixedLayout(BOOL, BOOL) {
  SIZE size = {0, 0};
  SendMessage(TB_GETMAXSIZE, 0, (LPARAM)&size);
  DWORD button = (DWORD)SendMessage(TB_GETBUTTONSIZE);
  return CSize(size.cx, HIWORD(button) + 4);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  CToolCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = (UINT)SendMessage(TB_BUTTONCOUNT);
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    TBBUTTON button = {};
    SendMessage(TB_GETBUTTON, state.m_nIndex, (LPARAM)&button);
    if (button.fsStyle & TBSTYLE_SEP) continue;
    state.m_nID = (UINT)button.idCommand;
    state.DoUpdate(target, disableIfNoHandler);
  }
}

// Fly-by prompts: the status bar shows the prompt of the button under the mouse.
BOOL CToolBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_NOTIFY && ((NMHDR*)lParam)->code == (UINT)TBN_HOTITEMCHANGE && (m_dwStyle & CBRS_FLYBY)) {
    const NMTBHOTITEM* hot = (const NMTBHOTITEM*)lParam;
    if (CFrameWnd* frame = GetTopLevelFrame()) {
      if (hot->dwFlags & HICF_LEAVING) frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
      else frame->SetMessageText((UINT)hot->idNew);
    }
    if (result) *result = 0;
    return TRUE;
  }
  return CControlBar::OnChildNotify(message, wParam, lParam, result);
}

// ---- CStatusBar ------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
  ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  m_dwStyle = style & CBRS_ALL;
  DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE;
  if (!CWnd::CreateEx(0, STATUSCLASSNAMEA, nullptr, windowStyle, CRect(0, 0, 100, 20), parent, id)) return FALSE;
  return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  m_ids.assign(ids, ids + count);
  m_texts.assign(count, CString());
  m_widths.assign(count, 0);
  CClientDC dc(this);
  HGDIOBJ old = ::SelectObject(dc, (HGDIOBJ)SendMessage(WM_GETFONT));
  for (int i = 0; i < count; ++i) {
    if (ids[i] == ID_SEPARATOR) continue;
    CString text = AfxLoadString(ids[i]);
    m_widths[i] = dc.GetTextExtent(text).cx + 12;
  }
  ::SelectObject(dc, old);
  LayoutPanes();
  return TRUE;
}

void CStatusBar::LayoutPanes() {
  if (m_ids.empty()) return;
  CRect client;
  GetClientRect(&client);
  std::vector<int> edges(m_ids.size());
  int right = client.right;
  for (size_t i = m_ids.size(); i-- > 1;) {
    edges[i] = right;
    right -= m_widths[i];
  }
  edges[0] = right > 0 ? right : 0;
  if (m_ids.size() > 0) edges.back() = -1;
  SendMessage(SB_SETPARTS, edges.size(), (LPARAM)edges.data());
  for (size_t i = 0; i < m_texts.size(); ++i) SendMessage(SB_SETTEXTA, i, (LPARAM)(const char*)m_texts[i]);
}

void CStatusBar::OnSize(UINT type, int cx, int cy) {
  CControlBar::OnSize(type, cx, cy);
  LayoutPanes();
}

BOOL CStatusBar::SetPaneText(int index, const char* text, BOOL update) {
  if (index < 0 || index >= (int)m_texts.size()) return FALSE;
  m_texts[index] = text;
  SendMessage(SB_SETTEXTA, index, (LPARAM)text);
  if (update) UpdateWindow();
  return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < (int)m_texts.size() ? m_texts[index] : CString();
}

void CStatusBar::GetItemRect(int index, LPRECT r) const { SendMessage(SB_GETRECT, index, (LPARAM)r); }

int CStatusBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_ids.size(); ++i)
    if (m_ids[i] == id) return (int)i;
  return -1;
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL) {
  CClientDC dc(this);
  HGDIOBJ old = ::SelectObject(dc, (HGDIOBJ)SendMessage(WM_GETFONT));
  TEXTMETRICA tm = {};
  dc.GetTextMetrics(&tm);
  ::SelectObject(dc, old);
  return CSize(32767, tm.tmHeight + 8);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  CStatusCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = (UINT)m_ids.size();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = m_ids[state.m_nIndex];
    if (state.m_nID != ID_SEPARATOR) state.DoUpdate(target, disableIfNoHandler);
  }
}

// ---- CReBar ----------------------------------------------------------------

BOOL CReBar::Create(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id) {
  m_dwStyle = style & CBRS_ALL;
  DWORD windowStyle = (style & ~CBRS_ALL) | ctrlStyle | WS_CHILD | CCS_NOPARENTALIGN | CCS_NODIVIDER |
                      CCS_NORESIZE | RBS_VARHEIGHT;
  return CWnd::CreateEx(0, REBARCLASSNAMEA, nullptr, windowStyle, CRect(0, 0, 100, 30), parent, id);
}

BOOL CReBar::AddBar(CWnd* bar, const char* text, CBitmap* background, DWORD bandStyle) {
  CSize size(0, 0);
  if (CControlBar* control = dynamic_cast<CControlBar*>(bar)) size = control->CalcFixedLayout(FALSE, TRUE);
  else {
    CRect r;
    bar->GetWindowRect(&r);
    size = r.Size();
  }
  REBARBANDINFOA band = {};
  band.cbSize = sizeof(band);
  band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE;
  band.fStyle = bandStyle;
  band.hwndChild = bar->m_hWnd;
  band.cxMinChild = 0;
  band.cyMinChild = size.cy;
  band.cx = size.cx;
  if (text) {
    band.fMask |= RBBIM_TEXT;
    band.lpText = const_cast<char*>(text);
  }
  if (background) {
    band.fMask |= RBBIM_BACKGROUND;
    band.hbmBack = (HBITMAP)background->m_hObject;
  }
  return SendMessage(RB_INSERTBANDA, (WPARAM)-1, (LPARAM)&band) != 0;
}

CSize CReBar::CalcFixedLayout(BOOL, BOOL) { return CSize(32767, (int)SendMessage(RB_GETBARHEIGHT)); }

// The bands' own bars are updated as descendants of the frame.
void CReBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

// ---- CDialogBar ------------------------------------------------------------

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
  return Create(parent, MAKEINTRESOURCEA(templateId), style, id);
}

BOOL CDialogBar::Create(CWnd* parent, const char* templateName, UINT style, UINT id) {
  m_dwStyle = style & CBRS_ALL;
  if (!AfxCreateDialogWindow(this, templateName, nullptr, parent->GetSafeHwnd())) return FALSE;
  SetDlgCtrlID((int)id);
  CRect r;
  GetWindowRect(&r);
  m_sizeDefault = r.Size();
  if (style & WS_VISIBLE) ShowWindow(SW_SHOWNOACTIVATE);
  return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL, BOOL) { return m_sizeDefault; }

void CDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  UpdateDialogControls(target, disableIfNoHandler);
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  CFrameWnd* frame = GetTopLevelFrame();
  if (frame && frame->SendMessage(WM_COMMAND, wParam, lParam)) return TRUE;
  return CControlBar::OnCommand(wParam, lParam);
}
