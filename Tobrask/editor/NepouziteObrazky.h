// The report of the picture files below "GrafDok\Telesa" that no model of
// the editor's file list names.
#pragma once

#include <string>
#include <vector>

#include "Znacka.h"

namespace tobrask {

class CNepouziteObrazky {
public:
  // The catalogue files of the editor's file list, read in full when the
  // first picture is looked up.
  explicit CNepouziteObrazky(std::vector<CString> cataloguePaths) : paths_(std::move(cataloguePaths)) {}

  // The whole command: the walk, the count in a box and the report file
  // "<common>GrafDok\Telesa\NepouziteObrazky.txt". Answers the count.
  int NepouziteObrazky(const char* commonFolder);

  // Walks one search path ("...\*.*") and its subfolders; a picture name
  // is its path below the walk's root ("\sub\name.jpg"). Names that no
  // model uses go to the list. A folder that cannot be listed is told in a
  // box and sets stop, which ends the whole walk.
  void ProhledejGrafDok(const char* searchPath, std::vector<CString>& list, bool& stop);
  // 1 when a model of a catalogue of the list names the picture (any case).
  int JeObrazekPouzit(const char* name);

private:
  void NactiPouzite();

  std::vector<CString> paths_;
  std::vector<std::string> used_;  // lower case
  bool loaded_ = false;
  int rootLength_ = 0;             // of the walk's root, up to "...\Telesa"
};

}  // namespace tobrask
