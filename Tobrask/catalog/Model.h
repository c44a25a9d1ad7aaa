// A model of a catalogue brand, and the picture names attached to it.
#pragma once

#include "Katalog.h"
#include "Rada.h"

class CIdStream;

namespace tobrask {

class CIDString : public CRoot {
public:
  static WORD ClassID;  // 3705
  CString Text;         // file name of one picture or document

  CIDString() {}
  explicit CIDString(const char* text) : Text(text) {}
  CIDString(const CIDString& source) : CRoot(), Text(source.Text) {}
  WORD GetClassID() override { return ClassID; }

  int Store(CIdStream& stream);
  int Load(CIdStream& stream);
};

class CModel : public CRoot {
public:
  int32_t ModelID;          // "IDM"
  char BrandLabel[41];
  char Name[41];            // "Model"; the key of NajdiModel
  char CatalogueNumber[10];
  char Date[15];
  CString Note;
  int32_t OrderNumber;      // "ČM"; favourites match by it
  int32_t Warranty;
  int32_t Classification[5];  // 1 to 3 index tables, 4 and 5 plain numbers
  int32_t Connection[3];
  double TestOverpressure;
  double WorkingOverpressure;
  double WorkingTemperature;
  int32_t ElectricInsert;
  int32_t MountingSet;
  int32_t Cooling;
  int32_t Changed;
  int32_t Highlighted;
  int32_t RowCounter;
  TIdPtrArray<CRada> Rows;
  TIdPtrArray<CIDString> Pictures;
  CZnacka* Brand;           // back-link, not owning

  CModel();
  CModel(const CModel& source);
  ~CModel() override;
  CModel& operator=(const CModel& source);
  WORD GetClassID() override { return 3702; }
  void Clear();

  void NastavVazby();
  CRada* NajdiRaduPodlePoradi(int orderNumber) const;
  CRada* NajdiRadu(const char* name) const;
  CRada* NajdiRaduPodleID(int rowID) const;

  int MaOblibene() const;
  int MaRaduB0() const;
  int JeKompletni() const;

  void NastavDatum();
  void OznacZmenu();
  void PridejKOblibenym();
  void OdeberZOblibenych();
  // All or nothing, as CRada::UpravCeny.
  bool UpravCeny(int kind, double value);
  void CenyMimoRozsah(int kind, double value, std::vector<CString>& names) const;
  void OdeberRadu(CRada* row);

  int Store(CIdStream& stream);
  int Load0(CIdStream& stream);
  int Load1(CIdStream& stream);
  int Load2(CIdStream& stream);
  int StoreObl(CIdStream& stream);
  int LoadObl(CIdStream& stream);

private:
  int LoadVersion(CIdStream& stream, int version);
};

}  // namespace tobrask
