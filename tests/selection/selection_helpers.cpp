/*
 * Builds a small installation in a temporary folder and hands out selection cores that run on it.
 * Pripravit has to come first: it makes the settings and state that Jadro dereferences and the
 * paths that Slozka starts from. Tests then copy fixtures in, create a core and read the message
 * boxes back through Okna. Cores made after the same Pripravit share those settings and that
 * state.
 */
#include "selection_helpers.h"

#include <windows.h>

#include "KatalogSoubor.h"

using namespace tobrask;

namespace seltest {

Instalace::Instalace() {
  g_FormatKatalogu = 1;
  g_PocetVyplne = 0;
}

// The global outlives the fixture, so it is put back for tests that run later.
Instalace::~Instalace() {
  g_FormatKatalogu = 0;
}

void Instalace::Pripravit(const char* name) {
  root = testsupport::TempFolder(name);
  common = root + "Spolecne\\";
  documents = root + "Dokumenty\\Rezududa_M\\";
  // CreateDirectoryA makes one level only, so parents come before their subfolders.
  CreateDirectoryA(common.c_str(), nullptr);
  CreateDirectoryA((root + "Dokumenty").c_str(), nullptr);
  CreateDirectoryA(documents.c_str(), nullptr);
  CreateDirectoryA((documents + "Telesa").c_str(), nullptr);
  settings.reset(new CNastaveniKatalogu((common + "Tobrask.dll").c_str(), nullptr));
  settings->SpolecnaSlozka = common.c_str();
  settings->SlozkaKatalogu = documents.c_str();
  strcpy(settings->Ext, "P80");
  state.reset(new CStavKnihovny(*settings));
  state->Edice = &edition;
  // Taken last, so that boxes shown while the settings and state are built stay out of Okna.
  boxesBefore = boxes.Boxes().size();
}

std::string Instalace::Slozka(char kind) const {
  const std::string folder = static_cast<const char*>(SlozkaKatalogu(kind, common.c_str(), documents.c_str()));
  // Cutting the final "Telesa\\" gives the parent, which must exist first.
  const std::string parent = folder.substr(0, folder.size() - strlen("Telesa\\"));
  CreateDirectoryA(parent.c_str(), nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

std::string Instalace::SlozkaVyrobce(const char* code) const {
  const std::string folder = static_cast<const char*>(SlozkaKataloguVyrobce(common.c_str(), code));
  CreateDirectoryA(folder.substr(0, folder.size() - strlen("Telesa\\")).c_str(), nullptr);
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

std::string Instalace::Kopiruj(const char* fixture, const std::string& folder, const char* name) const {
  const std::string path = folder + name;
  EXPECT_TRUE(CopyFileA(testsupport::FixturePath(fixture).c_str(), path.c_str(), FALSE)) << fixture;
  return path;
}

structDimenzovani Instalace::Pozadavek(int cooling) {
  structDimenzovani r;
  memset(static_cast<void*>(&r), 0, sizeof r);
  r.Velikost = DIMENZOVANI_VELIKOST;
  r.Verze = DIMENZOVANI_VERZE;
  r.Priznaky = DIM_HLEDEJ | (cooling ? DIM_CHLAZENI : 0);
  r.tw1 = cooling ? 16 : 75;
  r.tw2 = cooling ? 18 : 65;
  r.ti = cooling ? 26 : 20;
  r.Fi = 1.0;
  r.QTp = cooling ? 300 : 1000;
  return r;
}

std::unique_ptr<CVyberKatalogu> Instalace::Jadro(char kind, int cooling) {
  return Jadro(kind, Pozadavek(cooling));
}

std::unique_ptr<CVyberKatalogu> Instalace::Jadro(char kind, const structDimenzovani& request) {
  std::unique_ptr<CVyberKatalogu> core(new CVyberKatalogu(*settings, *state, request));
  // Set before any loading, because NactiData picks folder and pattern by it.
  core->Nastaveni.Druh = kind;
  return core;
}

std::vector<std::string> Texty(const CSeznamVolby& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.Pocet(); i++) texts.push_back(static_cast<const char*>(list.Text(i)));
  return texts;
}

std::vector<std::string> Instalace::Okna() const {
  std::vector<std::string> texts;
  for (size_t i = boxesBefore; i < boxes.Boxes().size(); i++) texts.push_back(boxes.Boxes()[i].text);
  return texts;
}

}  // namespace seltest
