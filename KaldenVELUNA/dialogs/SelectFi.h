// Correction-factor dialogs: the designer picks a radiator's cover (φ0),
// placement (φp) or connection (φx) factor from pictures of the typical
// situations or from radio buttons. A picture click ends the dialog with its
// value; a radio button only sets the value, OK confirms it. After IDOK the
// caller reads m_dHodnota: 0.0 when nothing was chosen.
#pragma once

#include <afxwin.h>

// One control of a factor dialog: its value and whether a click ends the dialog.
struct structVolbaFi {
  int nID;
  double dHodnota;
  BOOL bKonci;
};

// The shared behaviour of the three dialogs over their tables of controls.
namespace VolbaFi {
// The entry of the control, or null (controls without a value do nothing).
const structVolbaFi* Najdi(const structVolbaFi* volby, int pocet, int id);
// Checks the radio button id and unchecks the table's other radio buttons,
// which lie in several groups of the template.
void Zaskrtni(HWND dialog, const structVolbaFi* volby, int pocet, int id);
// The value as the dialogs write it: two decimals, a decimal comma.
void Text(double hodnota, char* text, int size);
}  // namespace VolbaFi

class CDlgSelectFi0 : public CDialog {
public:
  explicit CDlgSelectFi0(CWnd* parent);
  ~CDlgSelectFi0() override;
  BOOL OnInitDialog() override;
  double m_dHodnota;
protected:
  afx_msg void OnVolba(UINT id);
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  DECLARE_MESSAGE_MAP()
};

class CDlgSelectFip : public CDialog {
public:
  explicit CDlgSelectFip(CWnd* parent);
  ~CDlgSelectFip() override;
  double m_dHodnota;
protected:
  afx_msg void OnVolba(UINT id);
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  DECLARE_MESSAGE_MAP()
};

class CDlgSelectFix : public CDialog {
public:
  explicit CDlgSelectFix(CWnd* parent);
  ~CDlgSelectFix() override;
  double m_dHodnota;
protected:
  afx_msg void OnVolba(UINT id);
  afx_msg BOOL OnHelpInfo(HELPINFO* info);
  afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
  DECLARE_MESSAGE_MAP()
};
