// Fixture jobs for the job's print document, made with the data model in the
// program's one job, and the document read back through the engine's text
// writer (a table row's cells joined by TAB).
#pragma once

#include <string>
#include <vector>

#include "DataKALV.h"
#include "KUZak.h"
#include "Mistnost.h"
#include "PolozkaVELUNA.h"
#include "ProvozniSkupina.h"
#include "Teleso.h"
#include "UlohaVELUNA.h"
#include "XKatalog.h"
#include "fptraps.h"
#include "jobfixture.h"

namespace printtest {

// Empties the job, its report choices (all on, no new pages), the
// calculation list, the catalogue radiators and the radiator price list.
void ResetJob();
// Every report choice on, no new pages.
void ChooseEverySection();
// Items of the job's radiator or convector list.
using jobfixture::AppendItem;
// A catalogue radiator (kept until the next ResetJob).
CXKTeleso* AddCatalogueBody(int h, int l, int b, const char* designation);
// A model of the radiator price list (kind below 3: a radiator model).
void AddPriceListModel(int number, int kind);
CPolozkaKalkulace* AddCalculation(const char* name, int flags, double offer);
CKUTelesa* AddEntry(const char* model, const char* designation, double qtn, double price, const char* currency);
CProvozniSkupina* AddGroup(int number, char letter, const char* name, bool print);
CMistnost* AddRoom(CProvozniSkupina* group, const char* number, const char* description);
// A radiator of the room; with an entry it carries a catalogue key and the entry.
CTeleso* AddRadiator(CMistnost* room, CKUTelesa* entry);

// The printed document of the job: what the text writer writes (code page 1250).
struct Printed {
  std::string text;
  std::vector<std::string> lines;
  // The engine's call trace of the filling, one call a line.
  std::vector<std::string> trace;
  // The cells of the first row whose first cell is this text; empty when none.
  std::vector<std::string> Row(const std::string& firstCell) const;
  // The cells of the row after that row.
  std::vector<std::string> RowAfter(const std::string& firstCell, int skip = 1) const;
  bool Has(const std::string& part) const { return text.find(part) != std::string::npos; }
  // Where a text stands (npos when not there).
  size_t At(const std::string& part) const { return text.find(part); }
  int Pages() const;
};
// The page a document is filled for: A4 landscape, the program's stored
// orientation, unless portrait; the width trials take the same page.
struct Page {
  bool portrait = false;
  std::string pdf;  // written there too when not empty
};
// Fills a new document with the job and writes it as text.
Printed Print(const Page& page = Page());


class PrintDocument : public testsupport::FpTrapy {
protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace printtest
