// Correction-factor dialogs: the designer picks a radiator's cover (φ0),
// placement (φp) or connection (φx) factor from pictures of the typical
// situations or from radio buttons. A picture click ends the dialog with its
// value; a radio button only sets the value, OK confirms it. After IDOK the
// caller reads m_dHodnota: 0.0 when nothing was chosen. The program and the
// catalogue library each compile these dialogs with their own templates
// (ModulDialogu.h).
#pragma once

#include <afxwin.h>

// One control of a factor dialog: its value and whether a click ends the dialog.
struct structVolbaFi {
  int nID;
  double dHodnota;
  BOOL bKonci;
};

// What the three dialogs share, driven by each one's table of controls.
class CDlgSelectFi : public CDialog {
public:
  ~CDlgSelectFi() override;
  double m_dHodnota;   // the chosen factor, 0.0 until a choice

  // Draws an owner-drawn control's text as mark-up with the module's
  // attributes. Other dialogs with mark-up labels call it from their own
  // WM_DRAWITEM handler before their base class's drawing.
  static void NakresliZnacky(LPDRAWITEMSTRUCT item);
protected:
  // pole: the selected-value field, 0 when the dialog has none.
  CDlgSelectFi(UINT templateId, CWnd* parent, const structVolbaFi* volby, int pocet, const char* tema, int pole);
  afx_msg void OnVolba(UINT id);
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  DECLARE_MESSAGE_MAP()
private:
  // Checks the radio button id and unchecks the table's other radio buttons,
  // which lie in several groups of the template.
  void Zaskrtni(int id);
  const structVolbaFi* m_pVolby;
  int m_nPocet;
  const char* m_pszTema;
  int m_nPole;
};

// Cover factor φ0: the value is also written beside "Vybraná hodnota".
class CDlgSelectFi0 : public CDlgSelectFi {
public:
  explicit CDlgSelectFi0(CWnd* parent);
  BOOL OnInitDialog() override;
};

// Placement factor φp.
class CDlgSelectFip : public CDlgSelectFi {
public:
  explicit CDlgSelectFip(CWnd* parent);
};

// Connection factor φx.
class CDlgSelectFix : public CDlgSelectFi {
public:
  explicit CDlgSelectFix(CWnd* parent);
};
