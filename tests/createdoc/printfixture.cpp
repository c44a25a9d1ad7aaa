/*
 * Builds small jobs in the program's global objects, prints them through the engine and gives the
 * result back as text that tests can search. A test starts from an empty job, fills it with the
 * Add functions and calls Print, which fills a document, writes it to a temporary file and splits
 * that into lines for Row, RowAfter and Pages. The job, the calculation, the catalogue and the
 * page setup are shared by the whole process, so PrintDocument empties the job before and after
 * each test and Print puts the orientation back.
 */
#include "printfixture.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "Ceniky.h"
#include "ConfigVELUNA.h"
#include "CreateDoc.h"
#include "QIRBinding.h"
#include "Program.h"
#include "TelesaMistnosti.h"
#include "jobfixture.h"
#include "strutil.h"

// The program's entry point sets it; the tests stand in for it.
char g_VersionText[25] = "7.0.1";

namespace printtest {

namespace {

// Owns the bodies whose plain pointers AddCatalogueBody hands out. Growth of the vector moves the
// unique_ptrs, not the bodies, so earlier pointers stay valid until ResetJob clears it.
std::vector<std::unique_ptr<CXKTeleso>> g_Katalog;
int g_Dokumentu = 0;

// The engine's call trace of the whole run; it opens the file at its first call.
std::string TraceFile() {
  const char* temp = getenv("TEMP");
  return std::string(temp ? temp : ".") + "\\createdoc_trace.txt";
}

// Gives 0 for a file that does not exist yet, which lets Print take the trace from its start.
long FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ? static_cast<long>(data.nFileSizeLow) : 0;
}

// Loads the engine once per process: -1 means not tried, 0 failed, 1 loaded. A failure is
// remembered and not tried again.
bool NactiEngine() {
  static int nacteno = -1;
  if (nacteno < 0) {
    // The old trace is deleted and QIR_TRACE set before the library loads, so that the engine
    // finds the variable when it opens the file.
    DeleteFileA(TraceFile().c_str());
    SetEnvironmentVariableA("QIR_TRACE", TraceFile().c_str());
    HINSTANCE module = nullptr;
    nacteno = PDLoadLibrary(COMMON_FOLDER, &module) ? 1 : 0;
  }
  return nacteno == 1;
}

// Empty cells are kept: "a\t\tb" gives "a", "", "b". An empty line gives one empty cell, so
// RowAfter can read cell 0 of any line.
std::vector<std::string> Bunky(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

}  // namespace

void ResetJob() {
  Uloha.Reset();
  Kalkulace.DeleteAll();
  // Cleared after the job's reset, since the job's items may point at these bodies through
  // m_KatalogoveTeleso.
  g_Katalog.clear();
  g_XKTelesa.m_Modely.DeleteAll();
  ChooseEverySection();
}

void ChooseEverySection() {
  for (int i = 0; i < CUlohaVELUNA::sestPocet; i++) Uloha.m_Sestava[i] = 1;
  int* volby = Uloha.m_Data.m_Sestava;
  for (int i = 0; i < CDataKALV::sestPocet; i++) volby[i] = 1;
  // Besides the three new-page choices, sestUzivCisloMistnosti1185 is off as well.
  volby[CDataKALV::sestNovaStranka1180] = volby[CDataKALV::sestNovaStranka1181] =
      volby[CDataKALV::sestNovaStranka1182] = volby[CDataKALV::sestUzivCisloMistnosti1185] = 0;
}

CXKTeleso* AddCatalogueBody(int h, int l, int b, const char* designation) {
  g_Katalog.push_back(std::make_unique<CXKTeleso>());
  CXKTeleso* body = g_Katalog.back().get();
  body->m_H = h;
  body->m_LT = l;
  body->m_B = b;
  body->m_Specifikace = designation;
  return body;
}

void AddPriceListModel(int number, int kind) {
  CXKModel* model = new CXKModel;
  model->m_CisloModelu = number;
  model->m_Druh = kind;
  g_XKTelesa.m_Modely.Add(model);
}

CPolozkaKalkulace* AddCalculation(const char* name, int flags, double offer) {
  CPolozkaKalkulace* line = new CPolozkaKalkulace;
  line->m_Nazev = name;
  line->m_Priznaky = flags;
  line->m_NabidkovaCena = offer;
  Kalkulace.Add(line);
  return line;
}

CKUTelesa* AddEntry(const char* model, const char* designation, double qtn, double price, const char* currency) {
  CKUTelesa* entry = new CKUTelesa;
  CKUZak& bill = Uloha.m_Data.m_KUZak;
  entry->m_Klic.ClassID = KLIC_TELESA_CLASS_ID;
  strcpy(entry->m_Klic.Katalog, "VELUNA");
  entry->m_Klic.Model = 1;
  entry->m_Klic.Typ = 1;
  // Counted before the entry is added, so the first gets 1, the second 2, and no two entries of a
  // bill built here share a key.
  entry->m_Klic.Polozka = bill.m_Telesa.Count + 1;
  strcpy(entry->m_Model, model);
  strcpy(entry->m_Znacka, "VELUNA");
  strcpy(entry->m_Rada, "22");
  strcpy(entry->m_TOS, designation);
  strcpy(entry->m_Mena, currency);
  entry->m_QTn = qtn;
  entry->m_Cena = price;
  entry->m_tw1n = 75;
  entry->m_tw2n = 65;
  entry->m_tDn = 20;
  entry->m_n = 1.3;
  entry->m_fin = 1.0;
  bill.m_Telesa.Array.Add(entry);
  return entry;
}

CProvozniSkupina* AddGroup(int number, char letter, const char* name, bool print) {
  return jobfixture::AppendHeatedGroup(Uloha.m_Data, number, letter, name, 10, print ? 1 : 0);
}

CMistnost* AddRoom(CProvozniSkupina* group, const char* number, const char* description) {
  return jobfixture::AppendHeatedRoom(group, number, description);
}

CTeleso* AddRadiator(CMistnost* room, CKUTelesa* entry) {
  CTeleso* radiator = PridejNoveTeleso(*room);
  radiator->m_tw1 = 75;
  radiator->m_dt = 10;
  radiator->m_fi0 = radiator->m_fix = radiator->m_fip = 1.0;
  if (entry) {
    // The radiator points at the entry without copying it, so several radiators can share one;
    // without an entry both fields stay as PridejNoveTeleso left them.
    radiator->m_KUTelesa = entry;
    radiator->m_Klic = entry->m_Klic;
  }
  return radiator;
}

std::vector<std::string> Printed::Row(const std::string& firstCell) const { return RowAfter(firstCell, 0); }

std::vector<std::string> Printed::RowAfter(const std::string& firstCell, int skip) const {
  for (size_t i = 0; i < lines.size(); i++) {
    if (Bunky(lines[i])[0] != firstCell) continue;
    // Only the first match counts. skip is in text lines, blank ones included; 0 is the matching
    // row itself, and a step past the end gives no cells.
    return i + skip < lines.size() ? Bunky(lines[i + skip]) : std::vector<std::string>();
  }
  return {};
}

int Printed::Pages() const {
  // The footer closes the text with the last page's "number / count".
  size_t slash = text.rfind("\xA0/\xA0");
  // The separator is three bytes long, so +3 lands on the count: "2\xA0/\xA0" "12" gives 12. Text
  // without a separator gives 0.
  return slash == std::string::npos ? 0 : atoi(text.c_str() + slash + 3);
}

Printed Print(const Page& page) {
  Printed printed;
  EXPECT_TRUE(NactiEngine()) << "the print engine did not start";
  // EXPECT_TRUE does not stop the function, so this return keeps the calls below from running
  // without an engine; the caller gets an empty Printed.
  if (!NactiEngine()) return printed;
  // The trace grows over the whole run; its size now marks where this document's calls begin.
  const long traceStart = FileSize(TraceFile());
  QIRDOC document = PSCreateDocument();
  // A4 landscape, as a budget of this width is printed: no cell wraps.
  QIRPageFormat format = {};
  format.width = page.portrait ? 210 : 297;
  format.height = page.portrait ? 297 : 210;
  format.resolution = 300;
  PSSetPageFormat(document, &format);
  // The page format alone is not enough: the program's stored orientation must agree with it while
  // FillDocument runs, 1 for portrait and 2 for landscape. It is put back at once so that later
  // prints start from the stored value.
  int16_t& orientation = g_Config.PageSetup.dmOrientation;
  const int16_t stored = orientation;
  orientation = page.portrait ? 1 : 2;
  FillDocument(&Uloha, document);
  orientation = stored;
  {
    std::ifstream trace(TraceFile(), std::ios::binary);
    trace.seekg(traceStart);
    std::string line;
    while (std::getline(trace, line) && static_cast<long>(trace.tellg()) <= FileSize(TraceFile()))
      printed.trace.push_back(line);
  }
  char path[MAX_PATH];
  snprintf(path, sizeof path, "%s\\printdoc%d.txt", getenv("TEMP") ? getenv("TEMP") : ".", ++g_Dokumentu);
  EXPECT_TRUE(PSWriteTextA(document, path, 1250, 0));
  // A look at the document as it prints (a developer's aid).
  if (const char* pdf = getenv("CREATEDOC_PDF")) PSWritePDFA(document, pdf, nullptr);
  if (!page.pdf.empty()) {
    EXPECT_TRUE(PSWritePDFA(document, page.pdf.c_str(), nullptr)) << page.pdf;
  }
  PSDeleteDocument(document);
  std::ifstream file(path, std::ios::binary);
  std::stringstream all;
  all << file.rdbuf();
  printed.text = all.str();
  std::string line;
  // lines loses the CR and LF that text keeps, so a search across line ends must use text. A line
  // is stored at its LF.
  for (char c : printed.text) {
    if (c == '\r') continue;
    if (c == '\n') {
      printed.lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (getenv("CREATEDOC_DUMP")) fwrite(printed.text.data(), 1, printed.text.size(), stdout);
  DeleteFileA(path);
  return printed;
}

void PrintDocument::SetUp() {
  testsupport::FpTrapy::SetUp();
  ResetJob();
}

void PrintDocument::TearDown() {
  // The job is emptied while the base fixture is still set up, the reverse of SetUp's order.
  ResetJob();
  testsupport::FpTrapy::TearDown();
}

}  // namespace printtest
