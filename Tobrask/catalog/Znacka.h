// A catalogue brand: the contents of one catalogue file.
#pragma once

#include "Katalog.h"
#include "Model.h"

class CIdStream;

namespace tobrask {

class CZnacka : public CRoot {
public:
  int32_t ID;
  int32_t BrandNumber;      // "Číslo značky"
  char NameField[15];       // file magic, "TOBRA003" after every store
  char VersionText[51];     // "Verze"
  char BrandName[41];       // "Značka"
  CString FileTitle;        // catalogue file name without folder and extension; not stored
  CString TransferText;     // carries the file title in the editor's export files only
  CString DocumentationText;
  CString Note;             // '*'-separated contact data
  int32_t Complete;
  int32_t Favourites;
  int32_t ModelCounter;
  int32_t Cooling;
  TIdPtrArray<CModel> Models;
  int32_t EditorMark;       // the editor's brand list only; not stored, not copied

  CZnacka();
  CZnacka(const CZnacka& source);
  ~CZnacka() override;
  CZnacka& operator=(const CZnacka& source);
  WORD GetClassID() override { return 3701; }
  void Clear();

  void NastavVazby();
  CModel* NajdiModelPodlePoradi(int orderNumber) const;
  CModel* NajdiModel(const char* name) const;
  CRada* NajdiRadu(const char* name) const;
  CTeleso* NajdiTeleso(const char* productNumber) const;
  CTeleso* NajdiTelesoPodleID(int modelID, int rowID, int radiatorID) const;
  int PocetTeles() const;

  int MaChlazeni() const;
  int MaOblibene() const;
  int JeZmenena() const;
  int JeKompletni() const;
  // The change marks of models, rows and radiators cleared: their file now
  // holds them (a store writes them as 0 and leaves them to this).
  void ZrusZmeny();

  void PridejKOblibenym();
  void OdeberZOblibenych();
  void PrevezmiOblibene(const CZnacka& scratch);
  // All or nothing, as CRada::UpravCeny.
  bool UpravCeny(int kind, double value);
  void CenyMimoRozsah(int kind, double value, std::vector<CString>& names) const;
  void OdeberModel(CModel* model);

  // Catalogue file (version 2, or 80 in format 8).
  int Store(CIdStream& stream);
  int Load0(CIdStream& stream);
  int Load1(CIdStream& stream);
  int Load2(CIdStream& stream);
  // Header readers, the models not read: versions 0 and 1; versions 2 and 80.
  int LoadInfo0(CIdStream& stream);
  int LoadInfo(CIdStream& stream);
  // Favourites file.
  int StoreObl(CIdStream& stream);
  int LoadObl(CIdStream& stream);

private:
  int LoadHeader(CIdStream& stream, int version, int withCounters);
  int LoadVersion(CIdStream& stream, int version);
};

}  // namespace tobrask
