/*
 * Makes, numbers and deletes a room's radiators; new ones start from the design values of the room
 * and its group.
 */
#include "TelesaMistnosti.h"

#include "DataKALV.h"

CTeleso* PridejNoveTeleso(CMistnost& mistnost) {
  CTeleso* teleso = new CTeleso;
  teleso->m_ti = mistnost.m_ti;
  if (const CProvozniSkupina* skupina = mistnost.m_Skupina) {
    teleso->m_tw1 = skupina->m_tw1;
    teleso->m_dt = skupina->m_dt;
    teleso->m_fi0 = skupina->m_fi0;
    teleso->m_fix = skupina->m_fix;
    teleso->m_fip = skupina->m_fip;
  }
  // The back link and the place in the array come before DejCislo, which asks the room and without
  // one would return the still empty m_Cislo.
  teleso->m_Mistnost = &mistnost;
  mistnost.m_Telesa.Array.Add(teleso);
  teleso->m_Cislo = teleso->DejCislo();
  return teleso;
}

void ZrusTelesa(CMistnost& mistnost) { mistnost.m_Telesa.Array.DeleteAll(); }

void NastavPocetTeles(CMistnost& mistnost, int n) {
  // With n = -1 the second loop would still run at Count 0 and ask for index -1 to be deleted.
  if (n < 0) n = 0;
  while (mistnost.m_Telesa.Count < n) PridejNoveTeleso(mistnost);
  while (mistnost.m_Telesa.Count > n) mistnost.m_Telesa.Array.Delete(mistnost.m_Telesa.Count - 1);
}

bool DrzenaVykresem(const CMistnost& mistnost, const CDataKALV& data) {
  if (!data.m_VazbaNaVykres) return false;
  for (int i = 0; i < mistnost.m_Telesa.Count; i++)
    if (mistnost.m_Telesa.Array[i] && (mistnost.m_Telesa.Array[i]->m_Priznaky & CTeleso::NA_VYKRESU)) return true;
  return false;
}
