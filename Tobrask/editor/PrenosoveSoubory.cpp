#include "PrenosoveSoubory.h"

#include "CallStack.h"
#include "Folders.h"
#include "KatalogSoubor.h"
#include "Nenastaveno.h"
#include "idstream.h"
#include "strutil.h"

namespace tobrask {

namespace {

// Transfer files carry no filler bytes, whatever the edition: the receiving
// catalogue file gets its own edition's filler when it is written.
class BezVyplne {
public:
  BezVyplne() : saved_(g_PocetVyplne) { g_PocetVyplne = 0; }
  ~BezVyplne() { g_PocetVyplne = saved_; }
private:
  int saved_;
};

int Zapis(const CString& path, CRoot& root) {
  CALL_STACK_MESSAGE("Zapis(%s)", (const char*)path);
  // A fresh installation has no transfer folder: the first export makes it
  // (a folder that cannot be made is told by its own box).
  const int slash = path.ReverseFind('\\');
  if (slash > 0 && !CreateFolderPath(nullptr, path.Left(slash))) return 0;
  CWaitCursor wait;
  CIdStream stream;
  BOOL written;
  {
    BezVyplne noFiller;
    written = RegisterCatalogueClasses(stream) && stream.Open(path, "wb", TRUE) && stream.Put(&root);
    written = stream.Close2() && written;
  }
  if (!written) ZpravaOUlozeni(stream, path);
  return written ? 1 : 0;
}

void ZpravaONacteni(const char* path, const char* reason, const char* caption) {
  CString text;
  text.Format("Nepodařilo se načíst soubor:\n%s\n%s", path, reason);
  PMessageBox(nullptr, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

void ZpravaONacteni(CIdStream& stream, const char* path) {
  ZpravaONacteni(path, stream.GetFailureText(path), stream.GetStatusText());
}

// Reads the root object of a transfer file; the boxes of a missing or
// unreadable file are shown here.
int Nacti(const CString& path, CRoot& root) {
  CALL_STACK_MESSAGE("Nacti(%s)", (const char*)path);
  if (!FileExists(path)) {
    PMessageBox(nullptr, "Pro Import nejsou data.", AfxGetAppTitle(), MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  CWaitCursor wait;
  CIdStream stream;
  BOOL read;
  {
    BezVyplne noFiller;
    read = RegisterCatalogueClasses(stream) && stream.Open(path, "rb", FALSE) && stream.Get(&root);
    read = stream.Close2() && read;
  }
  if (!read) ZpravaONacteni(stream, path);
  return read ? 1 : 0;
}

// A real the radiator keeps as not set (the mark, or a NaN) is no value;
// any other below zero is impossible.
bool Zaporne(double value) { return value < 0.0 && value != NENASTAVENO; }

// An output, length, volume, mass, exponent or price below zero is no
// radiator's: a catalogue must not take one over.
bool Nepripustne(const CTeleso& t) {
  return t.QTn < 0 || t.LT < 0 || Zaporne(t.V) || Zaporne(t.M) || Zaporne(t.n) || Zaporne(t.Price);
}

// The product numbers of the impossible radiators in what a file holds.
void Nepripustna(const CTeleso* radiator, std::vector<CString>& names);
void Nepripustna(const CRada* row, std::vector<CString>& names);
void Nepripustna(const CModel* model, std::vector<CString>& names);

template <class T>
void Nepripustna(const TIdPtrArray<T>& items, std::vector<CString>& names) {
  for (int i = 0; i < items.Count; i++) Nepripustna(items.Array[i], names);
}
void Nepripustna(const CTeleso* radiator, std::vector<CString>& names) {
  if (radiator && Nepripustne(*radiator)) names.push_back(radiator->ProductNumber);
}
void Nepripustna(const CRada* row, std::vector<CString>& names) {
  if (row) Nepripustna(row->Radiators, names);
}
void Nepripustna(const CModel* model, std::vector<CString>& names) {
  if (model) Nepripustna(model->Rows, names);
}

// A file holding an impossible radiator is refused whole, its radiators
// named (the first ten): importing the rest would split what was exported
// together.
template <class T>
bool Pripustne(const CString& path, const T& items) {
  std::vector<CString> names;
  Nepripustna(items, names);
  if (names.empty()) return true;
  CString reason;
  reason.Format("Tělesa %s obsahují nepřípustné hodnoty (záporné).", (const char*)JmenaTeles(names));
  ZpravaONacteni(path, reason, "Chyba při čtení ze souboru");
  return false;
}

// The array of a grid's file: a read one owns its items until they move
// into the receiver; a written one never owns them.
template <class T>
int ExportPolozek(const char* transferFolder, int grid, const std::vector<T*>& items) {
  if (items.empty()) return 0;
  TIdPtrArray<T> array(int(items.size()), 1, 0);
  for (T* item : items) array.Array.Add(item);
  return Zapis(CestaPrenosu(transferFolder, grid), array);
}

template <class T>
int NactiPolozky(const char* transferFolder, int grid, TIdPtrArray<T>& array) {
  const CString path = CestaPrenosu(transferFolder, grid);
  if (!Nacti(path, array)) return 0;
  if (array.Count == 0) {
    CIdStream empty;  // no stream error to tell: the texts of a stream without one
    ZpravaONacteni(empty, path);
    return 0;
  }
  return Pripustne(path, array) ? 1 : 0;
}

}  // namespace

CString JmenaTeles(const std::vector<CString>& productNumbers) {
  const size_t kNamed = 10;
  CString list;
  for (size_t i = 0; i < productNumbers.size() && i < kNamed; i++)
    list.AppendFormat("%s\"%s\"", i ? ", " : "", (const char*)productNumbers[i]);
  if (productNumbers.size() > kNamed) list += ", …";
  return list;
}

CString CestaPrenosu(const char* transferFolder, int grid) {
  CString path(transferFolder ? transferFolder : "");
  AddBackslashToString(path);
  CString name;
  name.Format("Telesa\\TelG%d.EXP", grid);
  return path + name;
}

int ExportGrid1(const char* transferFolder, CZnacka& brand) {
  CALL_STACK_MESSAGE("ExportGrid1()");
  // The stored name field carries the file title only inside this file.
  brand.TransferText = brand.FileTitle;
  const int written = Zapis(CestaPrenosu(transferFolder, 1), brand);
  brand.TransferText.Empty();
  return written;
}

int ExportGrid2(const char* transferFolder, const std::vector<CModel*>& models) {
  return ExportPolozek(transferFolder, 2, models);
}

int ExportGrid3(const char* transferFolder, const std::vector<CRada*>& rows) {
  return ExportPolozek(transferFolder, 3, rows);
}

int ExportGrid4(const char* transferFolder, const std::vector<CTeleso*>& radiators) {
  return ExportPolozek(transferFolder, 4, radiators);
}

CZnacka* ImportGrid1(const char* transferFolder) {
  CALL_STACK_MESSAGE("ImportGrid1()");
  CZnacka* brand = new CZnacka;
  const CString path = CestaPrenosu(transferFolder, 1);
  if (!Nacti(path, *brand) || !Pripustne(path, brand->Models)) {
    delete brand;
    return nullptr;
  }
  brand->FileTitle = brand->TransferText;
  brand->TransferText.Empty();
  brand->NastavVazby();
  return brand;
}

int ImportGrid2(const char* transferFolder, CZnacka& brand, int* lastIndex) {
  CALL_STACK_MESSAGE("ImportGrid2()");
  TIdPtrArray<CModel> array(10, 1, 1);
  if (!NactiPolozky(transferFolder, 2, array)) return 0;
  const int count = array.Count;
  for (int i = 0; i < count; i++) {
    CModel* model = array.Array[i];
    model->Brand = &brand;
    model->OznacZmenu();
    model->ModelID = ++brand.ModelCounter;
    model->NastavVazby();
    const int index = brand.Models.Array.Add(model);
    if (lastIndex) *lastIndex = index;
  }
  array.Array.DetachAll();
  return count;
}

int ImportGrid3(const char* transferFolder, CModel& model, int* lastIndex) {
  CALL_STACK_MESSAGE("ImportGrid3()");
  TIdPtrArray<CRada> array(10, 1, 1);
  if (!NactiPolozky(transferFolder, 3, array)) return 0;
  const int count = array.Count;
  for (int i = 0; i < count; i++) {
    CRada* row = array.Array[i];
    row->RowID = ++model.RowCounter;
    row->ModelID = model.ModelID;
    row->Model = &model;
    row->NastavVazby();
    row->OznacZmenu();
    const int index = model.Rows.Array.Add(row);
    if (lastIndex) *lastIndex = index;
  }
  array.Array.DetachAll();
  return count;
}

int ImportGrid4(const char* transferFolder, CRada& row, int* lastIndex) {
  CALL_STACK_MESSAGE("ImportGrid4()");
  TIdPtrArray<CTeleso> array(10, 1, 1);
  if (!NactiPolozky(transferFolder, 4, array)) return 0;
  const int count = array.Count;
  for (int i = 0; i < count; i++) {
    CTeleso* radiator = array.Array[i];
    radiator->RadiatorID = ++row.RadiatorCounter;
    radiator->ModelID = row.ModelID;
    radiator->RowID = row.RowID;
    radiator->Row = &row;
    radiator->OznacZmenu();
    const int index = row.Radiators.Array.Add(radiator);
    if (lastIndex) *lastIndex = index;
  }
  array.Array.DetachAll();
  return count;
}

}  // namespace tobrask
