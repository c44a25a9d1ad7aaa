#include "Oblibene.h"

#include <io.h>
#include <string.h>

#include "CallStack.h"
#include "KatalogSoubor.h"
#include "idfields.h"
#include "Registrace.h"
#include "Znacka.h"

namespace tobrask {

BOOL RegisterFavouriteClasses(CIdStream& stream) {
  CALL_STACK_MESSAGE("RegisterFavouriteClasses()");
  return TridaKatalogu<CIDString>(stream).Aktualni(0, Zavolej<CIDString, &CIDString::Load>,
                                           Zavolej<CIDString, &CIDString::Store>) &&
         TridaKatalogu<CModel>(stream).Aktualni(0, Zavolej<CModel, &CModel::LoadObl>,
                                        Zavolej<CModel, &CModel::StoreObl>) &&
         TridaKatalogu<CRada>(stream).Aktualni(0, Zavolej<CRada, &CRada::LoadObl>,
                                       Zavolej<CRada, &CRada::StoreObl>) &&
         TridaKatalogu<CZnacka>(stream).Aktualni(0, Zavolej<CZnacka, &CZnacka::LoadObl>,
                                         Zavolej<CZnacka, &CZnacka::StoreObl>) &&
         CIdPtrArrayBase::Register(&stream, 0);
}

int CZnacka::StoreObl(CIdStream& stream) {
  Favourites = MaOblibene();
  return ulozeni::Zapis(stream).Cislo(Favourites).Objekt(Models).Vysledek();
}

int CZnacka::LoadObl(CIdStream& stream) {
  return ulozeni::Cteni(stream).Cislo(Favourites).Objekt(Models).Vysledek();
}

int CModel::StoreObl(CIdStream& stream) {
  return ulozeni::Zapis(stream).Cislo(OrderNumber).Objekt(Rows).Vysledek();
}

int CModel::LoadObl(CIdStream& stream) {
  return ulozeni::Cteni(stream).Cislo(OrderNumber).Objekt(Rows).Vysledek();
}

int CRada::StoreObl(CIdStream& stream) {
  return ulozeni::Zapis(stream).Cislo(ModelID).Cislo(RowID).Cislo(OrderNumber).Cislo(Favourite).KratkyText(Name).Vysledek();
}

int CRada::LoadObl(CIdStream& stream) {
  return ulozeni::Cteni(stream)
      .Cislo(ModelID)
      .Cislo(RowID)
      .Cislo(OrderNumber)
      .Cislo(Favourite)
      .KratkyText(Name, sizeof Name)
      .Vysledek();
}

namespace {

bool Existuje(const char* path) { return _access(path, 0) == 0; }

}  // namespace

CString CestaOblibenychProCteni(const char* documentsFolder, const char* catalogueFileName) {
  CString path;
  path.Format("%sTelesa\\%sobl", documentsFolder, catalogueFileName);
  const int dot = path.ReverseFind('.');
  const bool ends80 = dot >= 0 && path.Mid(dot + 2, 2) == "80";
  if (g_FormatKatalogu && ends80 && !Existuje(path)) path.SetAt(dot + 2, '7');
  return path;
}

CString CestaOblibenychProZapis(const char* documentsFolder, const char* fileTitle,
                                const char* extension) {
  CString path;
  path.Format("%sTelesa\\%s.%sobl", documentsFolder, fileTitle, extension);
  return path;
}

void NactiOblibene(CZnacka& brand, const char* cataloguePath, const char* documentsFolder) {
  CALL_STACK_MESSAGE("NactiOblibene(%s)", cataloguePath);
  brand.FileTitle = TitulSouboru(cataloguePath);
  const CString path = CestaOblibenychProCteni(documentsFolder, JmenoSouboru(cataloguePath));
  if (!Existuje(path)) return;
  CIdStream stream;
  if (!stream.Open(path, "rb", FALSE)) return;
  CZnacka scratch;
  if (RegisterFavouriteClasses(stream) && stream.Get(&scratch)) brand.PrevezmiOblibene(scratch);
  stream.Close2();
}

BOOL UlozOblibene(CIdStream& stream, const char* path, CZnacka& brand) {
  CALL_STACK_MESSAGE("UlozOblibene(%s)", path);
  if (!RegisterFavouriteClasses(stream) || !stream.Open(path, "wb", TRUE)) return FALSE;
  const BOOL stored = stream.Put(&brand);
  return stream.Close2() && stored;
}

int ZapisOblibene(CZnacka& brand, const char* documentsFolder, const char* extension) {
  if (brand.FileTitle.IsEmpty()) return 1;
  const CString path = CestaOblibenychProZapis(documentsFolder, brand.FileTitle, extension);
  CIdStream stream;
  if (UlozOblibene(stream, path, brand)) return 1;
  ZpravaOUlozeni(stream, path);
  return 0;
}

}  // namespace tobrask
