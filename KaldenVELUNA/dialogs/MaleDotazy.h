// Small query dialogs of the job editor: each asks one value or one choice
// on a template of its own; the caller reads the member after IDOK.
#pragma once

#include <afxwin.h>

// The required output of a radiator when a catalogue body is confirmed:
// 0 keep it, 1 take the body's QTr. Opens with the choice last confirmed
// with OK ("Program" "DotazQTp" of the application profile).
class CDlg_DotazQTp : public CDialog {
public:
  explicit CDlg_DotazQTp(CWnd* parent);
  int m_nVolba;
protected:
  void DoDataExchange(CDataExchange* dx) override;
};

// The signed increment of room numbers when rooms are duplicated.
class CDlg_DuplMi2 : public CDialog {
public:
  explicit CDlg_DuplMi2(CWnd* parent);
  int m_nPrirustek;
protected:
  void DoDataExchange(CDataExchange* dx) override;
};

// The number of radiators, 1 to 100.
class CDlg_PocetTeles : public CDialog {
public:
  explicit CDlg_PocetTeles(CWnd* parent);
  int m_nPocet;
protected:
  void DoDataExchange(CDataExchange* dx) override;
};

// Where a group's new correction factor goes: 0 radiators with the old
// factor, 1 all radiators of the group, 2 only radiators added later.
class CDlg_Zmena_Fi : public CDialog {
  DECLARE_DYNAMIC(CDlg_Zmena_Fi)
public:
  explicit CDlg_Zmena_Fi(CWnd* parent);
  ~CDlg_Zmena_Fi() override;
  int m_nVolba;
protected:
  void DoDataExchange(CDataExchange* dx) override;
};
