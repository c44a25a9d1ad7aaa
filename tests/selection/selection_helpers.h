// A small installation for the selection core: a common folder and a user's
// catalogue folder below %TEMP%, the library's settings and state pointing at
// them, an own-edition record in format 8, and the traps of the main program.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Dimenzovani.h"
#include "NastaveniKatalogu.h"
#include "StavKnihovny.h"
#include "VyberKatalogu.h"
#include "fptraps.h"
#include "testsupport.h"
#include "tracetest.h"

namespace seltest {

// The texts of a combo list in order.
std::vector<std::string> Texty(const tobrask::CSeznamVolby& list);

class Instalace : public testsupport::FpTrapy {
protected:
  Instalace();
  ~Instalace() override;
  void Pripravit(const char* name);

  // The folder of a kind ('P', 'M', 'A') or of a maker's code, created.
  std::string Slozka(char kind) const;
  std::string SlozkaVyrobce(const char* code) const;
  // Copies a fixture into a folder under a name; answers the new path.
  std::string Kopiruj(const char* fixture, const std::string& folder, const char* name) const;
  // A core over this installation with a heating (or cooling) request.
  std::unique_ptr<tobrask::CVyberKatalogu> Jadro(char kind, int cooling = 0);
  std::unique_ptr<tobrask::CVyberKatalogu> Jadro(char kind, const structDimenzovani& request);
  static structDimenzovani Pozadavek(int cooling);
  std::vector<std::string> Okna() const;  // texts of the boxes shown since Pripravit

  testsupport::MessageBoxRecorder boxes;
  TraceRecords traces;
  std::string root, common, documents;
  size_t boxesBefore = 0;  // the settings' own box of a missing help file
  std::unique_ptr<CNastaveniKatalogu> settings;
  std::unique_ptr<tobrask::CStavKnihovny> state;
  structEdice edition{1, EDICE_VLASTNI, nullptr};
  structVyrobce maker{};
};

}  // namespace seltest
