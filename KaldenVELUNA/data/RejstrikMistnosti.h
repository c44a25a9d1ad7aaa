// Indexes over the rooms of a job for the linking passes: each is built once
// per pass and answers exactly what the scan it replaces would answer, so a
// pass over n rooms costs n look-ups instead of n scans. Valid while no group
// or room is added, removed or renumbered and no link is changed.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

class CDataKALV;
class CMistnost;
class CVytapejiciMistnost;
template <class T> class TIndirectArray;

// Rooms by group number, group letter and room number ignoring case.
class CRejstrikMistnosti {
public:
  explicit CRejstrikMistnosti(const CDataKALV& data);
  // As CDataKALV::NajdiMistnost: the first room, in group order, of a group
  // with this number and letter whose number equals the text ignoring case.
  CMistnost* Najdi(const char* cislo, int cisloSkupiny, char indexSkupiny) const;

private:
  std::unordered_map<std::string, CMistnost*> m_Mistnosti;
};

// The links of some rooms by the number they name: a heating link by its
// room number, the older one-room text (of a room without links) by the
// trimmed text. A room's candidates come in the order of the rooms and of
// their links.
class CZdrojeVytapeni {
public:
  struct Zdroj {
    CMistnost* mistnost;            // the room holding the link
    CVytapejiciMistnost* vazba;     // null: the room's older one-room text
  };
  explicit CZdrojeVytapeni(TIndirectArray<CMistnost>& mistnosti);
  // The links naming exactly this number; null when none does.
  const std::vector<Zdroj>* Najdi(const char* cislo) const;

private:
  std::unordered_map<std::string, std::vector<Zdroj>> m_Zdroje;
};
