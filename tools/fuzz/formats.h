// The file formats the programs open, each read in-process as the program
// reads it, with the outcome the fuzz driver counts.
#pragma once

#include <string>
#include <vector>

namespace fuzz {

enum class Vysledek {
  Prijato,      // read as a sound file
  Odmitnuto,    // refused with a stream status or the program's message
  Nevysvetleno  // refused without either: a fault of its own
};

struct Format {
  const char* name;
  std::vector<const char*> samples;  // file names in the sample folders
  const char* extension;             // of the file handed to the reader
  // Reads the file at path (Windows form); detail receives the message or status.
  Vysledek (*read)(const std::string& path, std::string& detail);
};

const std::vector<Format>& Formats();
// A whole file's bytes; false when it cannot be read or written.
bool CtiBajty(const std::string& path, std::vector<unsigned char>& bytes);
bool ZapisBajty(const std::string& path, const std::vector<unsigned char>& bytes);
// The sample folders, where the formats that work on a second file find it.
void NastavSlozkyVzorku(const std::vector<std::string>& folders);

}  // namespace fuzz
