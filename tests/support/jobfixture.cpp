#include "jobfixture.h"

#include "DataKALV.h"
#include "Mistnost.h"
#include "ProvozniSkupina.h"

namespace jobfixture {

CProvozniSkupina* AppendGroup(CDataKALV& job, int number, char letter, int flags) {
  CProvozniSkupina* group = new CProvozniSkupina;
  group->m_Cislo = number;
  group->m_Index = letter;
  group->m_Priznaky = flags;
  job.m_Skupiny.Array.Add(group);
  return group;
}

CMistnost* AppendRoom(CProvozniSkupina* group, const char* number) {
  CMistnost* room = new CMistnost;
  room->m_Cislo = number;
  room->m_Skupina = group;
  group->m_Mistnosti.Array.Add(room);
  return room;
}

CProvozniSkupina* AppendHeatedGroup(CDataKALV& job, int number, char letter, const char* name, double dt,
                                    int flags) {
  CProvozniSkupina* group = AppendGroup(job, number, letter, flags);
  group->m_Nazev = name;
  group->m_ti = 20;
  group->m_tw1 = 75;
  group->m_dt = dt;
  group->m_fi0 = group->m_fix = group->m_fip = 1.0;
  return group;
}

CMistnost* AppendHeatedRoom(CProvozniSkupina* group, const char* number, const char* description) {
  CMistnost* room = AppendRoom(group, number);
  room->m_Popis = description;
  room->m_ti = 20;
  room->m_Q = 1000;
  return room;
}

}  // namespace jobfixture
