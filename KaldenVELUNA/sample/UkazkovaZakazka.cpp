// Writes the sample job of the install tree from the rules in README.md:
// two operating groups, five rooms, a radiator in each heated room and one
// room heated from its neighbour, linked and balanced as the program keeps
// a job. Argument: the file to write.
#include <stdio.h>

#include "Mistnost.h"
#include "ProvozniSkupina.h"
#include "SouborUlohy.h"
#include "TelesaMistnosti.h"
#include "Teleso.h"
#include "UlohaVELUNA.h"

namespace {

struct Room {
  int group;          // index into the groups
  const char* number;
  const char* name;
  double ti;          // °C
  double loss;        // W
  const char* heatedFrom;   // number of the heating room, or null for a radiator
  int share;                // % of the room's required output its heating room gives
};

const struct {
  int number;
  const char* name;
  double ti, tw1, dt;
} kGroups[] = {
  {1, "Přízemí", 20.0, 75.0, 15.0},
  {2, "Patro", 20.0, 70.0, 15.0},
};

const Room kRooms[] = {
  {0, "101", "Kuchyň", 20.0, 850.0, nullptr, 0},
  {0, "102", "Obývací pokoj", 20.0, 1450.0, nullptr, 0},
  // The heating-links dialog keeps only a link with a share above 0.
  {0, "103", "Chodba", 15.0, 300.0, "102", 100},
  {1, "201", "Ložnice", 20.0, 900.0, nullptr, 0},
  {1, "202", "Koupelna", 24.0, 650.0, nullptr, 0},
};

void FillHeader(CUlohaVELUNA& job) {
  job.m_Popis = "Ukázka: rodinný dům";
  job.m_Projektant = "Ing. Jana Nováková";
  job.m_Odberatel = "Stavby Lhota s.r.o.";
  job.m_Stavba = "Rodinný dům Lhota";
  job.m_Misto = "Lhota u Brna";
  job.m_Poznamka = "Ukázková zakázka s dvěma provozními skupinami.";
  // Names as the price-list page keeps them (lower case): the page loads
  // these three from the sample price lists at once.
  job.m_CenikRadiatoru = "velunatelesa.p80";
  job.m_CenikKonvektoru = "velunakonvektory.p80";
  job.m_CenikMrizek = "velunamrizky.csv";
}

CMistnost* AddRoom(CProvozniSkupina* group, const Room& r) {
  CMistnost* room = new CMistnost;
  room->m_Cislo = r.number;
  room->m_Popis = r.name;
  room->m_ti = r.ti;
  room->m_Q = r.loss;
  room->m_Skupina = group;
  group->m_Mistnosti.Array.Add(room);
  return room;
}

// As the pages add one: the room's ti, the group's tw1, dt and factors;
// linking numbers it.
void AddRadiator(CMistnost* room) {
  CTeleso* radiator = PridejNoveTeleso(*room);
  radiator->m_Popis = "Deskové těleso 22-600";
  room->m_PozadovanyPocetTeles = room->m_Telesa.Count;  // nT as the pages keep it
}

CMistnost* FindRoom(CUlohaVELUNA& job, const char* number) {
  for (int g = 0; g < job.m_Data.m_Skupiny.Count; ++g) {
    CProvozniSkupina* group = job.m_Data.m_Skupiny.Array[g];
    for (int r = 0; r < group->m_Mistnosti.Count; ++r)
      if (group->m_Mistnosti.Array[r]->m_Cislo == number) return group->m_Mistnosti.Array[r];
  }
  return nullptr;
}

void FillData(CUlohaVELUNA& job) {
  CProvozniSkupina* groups[2];
  for (int i = 0; i < 2; ++i) {
    groups[i] = new CProvozniSkupina;
    groups[i]->m_Cislo = kGroups[i].number;
    groups[i]->m_Nazev = kGroups[i].name;
    groups[i]->m_ti = kGroups[i].ti;
    groups[i]->m_tw1 = kGroups[i].tw1;
    groups[i]->m_dt = kGroups[i].dt;
    groups[i]->m_tw2 = kGroups[i].tw1 - kGroups[i].dt;
    // Ticked, so the rooms and radiator-design pages list them at once, and
    // printed, as "Sestava dokumentu" keeps every group it shows chosen.
    groups[i]->m_Priznaky |= CProvozniSkupina::VYBRANA | CProvozniSkupina::TISKNOUT;
    job.m_Data.m_Skupiny.Array.Add(groups[i]);
  }
  for (const Room& r : kRooms) {
    CMistnost* room = AddRoom(groups[r.group], r);
    if (!r.heatedFrom) AddRadiator(room);
  }
  for (const Room& r : kRooms) {
    if (!r.heatedFrom) continue;
    CMistnost* heating = FindRoom(job, r.heatedFrom);
    CMistnost* room = FindRoom(job, r.number);
    if (!heating || !room) continue;
    CVytapejiciMistnost* link = new CVytapejiciMistnost(heating);
    link->m_Podil = r.share;
    room->m_Vazby.Array.Add(link);
  }
  // What opening the job computes (radiator numbers, heat passed, QTp), so
  // that the file holds what the program keeps.
  job.m_Data.Link();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: velunasamplejob <job file>\n");
    return 2;
  }
  CUlohaVELUNA job;
  FillHeader(job);
  FillData(job);
  if (!ZapisUlohu(argv[1], &job)) return 1;
  printf("Sample job: %s\n", argv[1]);
  return 0;
}
