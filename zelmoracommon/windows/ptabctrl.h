// The program's tab control: each tab carries a page window laid over the
// display area; switching tabs validates and stores the page that is left
// and refreshes the page that is entered. Tabs follow the mouse (hot
// tracking), disabled tabs are skipped, and the tabs can be owner-drawn.
#pragma once

#include <afxcmn.h>

#include "pdialog.h"

// What a tab carries (its lParam); owned by the tab control.
class CPTabControlItem {
public:
  CPTabControlItem(const char* text, int image, int flag)
      : m_strText(text), m_nImage(image), m_nIndex(-1), m_nFlag(flag), m_pPage(nullptr), m_bPosition(FALSE),
        m_bSize(FALSE), m_bOwnsPage(FALSE), m_bDisabled(FALSE) {}
  virtual ~CPTabControlItem() {}

  CString m_strText;
  int m_nImage;
  int m_nIndex;       // refreshed by every GetRealUserData
  int m_nFlag;
  CWnd* m_pPage;
  BOOL m_bPosition;   // move the page over the display area when shown
  BOOL m_bSize;       // also size it to the display area
  BOOL m_bOwnsPage;   // DeleteAllItems deletes the page object
  BOOL m_bDisabled;
};

class CPTabCtrl : public CTabCtrl {
public:
  explicit CPTabCtrl(BOOL ownerDrawn) : m_bOwnerDrawn(ownerDrawn), m_bTracking(FALSE), m_nHover(-1), m_nPrevious(0) {}

  int AddPage(int index, const char* text, CWnd* page, int image, int flag);
  BOOL SetWindow(int index, CWnd* page, BOOL position, BOOL size, BOOL ownsPage);
  CPTabControlItem* GetRealUserData(int index);
  CWnd* GetWindow(int index);
  CWnd* GetCurWindow();
  int GetNextPage(int direction);
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  virtual BOOL DeleteAllItems();

  BOOL m_bOwnerDrawn;
  BOOL m_bTracking;   // a TME_LEAVE request is active
  int m_nHover;       // tab under the mouse, -1 none
  int m_nPrevious;    // tab selected before the current change

protected:
  void PreSubclassWindow() override;
  afx_msg void OnSelchanging(NMHDR* header, LRESULT* result);
  afx_msg void OnSelchange(NMHDR* header, LRESULT* result);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnMouseLeave();
  DECLARE_MESSAGE_MAP()

private:
  BOOL PlacePage(CPTabControlItem* item);
  void FocusShownPage(CWnd* page);
  void RepaintTab(int index);
  int TabAt(LPARAM point) const;
};

class CPTabCtrlPage : public CPDialog {
public:
  CPTabCtrlPage(UINT dialogId, CWnd* parent, BOOL themedBackground)
      : CPDialog(dialogId, parent), m_bThemedBackground(themedBackground) {}
  BOOL OnInitDialog() override;

  BOOL m_bThemedBackground;   // show the tab body's background

protected:
  afx_msg void OnSetFocus(CWnd* oldWnd);
  DECLARE_MESSAGE_MAP()
};
