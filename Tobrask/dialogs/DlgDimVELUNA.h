// The manufacturer's dimensioning dialog: the general dimensioning dialog
// reduced to the two price lists the main program names, heating only,
// without catalogue kinds, named settings, favourites controls or stock.
// Everything it does not state here it does as the general dialog.
#pragma once

#include "DlgDimenzovani.h"

namespace tobrask {

class CDlg_DimVELUNA : public CDlg_Dimenzovani {
public:
  enum { IDD = 20853 };

  CDlg_DimVELUNA(const char* radiators, const char* convectors, const structDimenzovani& request, CWnd* host);
  ~CDlg_DimVELUNA() override;

  // The open dialog, or null; independent of the general dialog's.
  static CDlg_DimVELUNA* s_pInstance;
  // The export's part: shows an open dialog again (the request is not
  // taken), or builds one and creates its window; null when that fails.
  static HWND Otevri(const char* radiators, const char* convectors, const structDimenzovani& request, CWnd* host);
  // Only exactly 8 shows a given radiator.
  static bool JeZobrazeni(int flags) { return flags == DIM_ZOBRAZ; }

  CString m_strCenikTeles;      // full path of the radiator price list
  CString m_strCenikKonvektoru; // full path of the convector price list

protected:
  void Transfer(CTransfer* t) override;
  void NastavResize() override;
  void PrenosDoOvladacu() override;
  void CtiOvladace() override { CtiVyberOvladacu(); }
  bool ZobrazitDle(int flags) const override { return JeZobrazeni(flags); }
  int IndexUmisteni() const override { return CNastaveniKatalogu::KAL3; }
  int IndexMrizky() const override { return CNastaveniKatalogu::MRIZKA_DIMVELUNA; }
  WORD VerzeMrizky() const override { return 2; }
  GridNotifyCallback NotifikaceMrizky() const override { return &CDlg_DimVELUNA::OnNotifyGridDimVELUNA; }
  void UlozPosledniNastaveni() override;
  CString PripravZobrazeni() override;
  CString SouborOdpovedi(const CTeleso& radiator) const override;
  void NaplnSkupinu(structDimenzovani& record) override;

private:
  void OnOK() override;
  // The close box takes the close path, as Escape does.
  void OnClose() { OnOK(); }
  void NactiCeniky();
  void ZvolPrvniCenik();
  static int OnNotifyGridDimVELUNA(structGridNotify* record, CPDialog* owner);

  DECLARE_MESSAGE_MAP()
};

}  // namespace tobrask
