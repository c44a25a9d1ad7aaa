// Linking the dimensioning data: the stored records hold no pointers, and
// the bill of radiator bodies is not stored at all.
#include "CallStack.h"
#include "DataKALV.h"
#include "KUZak.h"
#include "Mistnost.h"
#include "ProvozniSkupina.h"
#include "Teleso.h"
#include "XKatalog.h"
#include "porovnat_CTS.h"

namespace {

// Room, number and group as the arrays hold them; a radiator's number is its
// position, never the number the file held.
void PropojMistnost(CProvozniSkupina& skupina, CMistnost& mistnost) {
  mistnost.m_Skupina = &skupina;
  for (int t = 0; t < mistnost.m_Telesa.Count; t++) {
    CTeleso* teleso = mistnost.m_Telesa.Array[t];
    teleso->m_Mistnost = &mistnost;
    teleso->m_Cislo.Format(CISLO_TELESA_FORMAT, static_cast<const char*>(mistnost.m_Cislo), t + 1);
  }
}

// 'K' (upper case only) names the convector price list.
CXKTeleso* NajdiVKatalogu(const structKlicTelesa& klic, CXKZnacka* radiatory,
                          CXKZnacka* konvektory) {
  CXKZnacka* katalog = klic.Katalog[0] == 'K' ? konvektory : radiatory;
  if (katalog == nullptr) return nullptr;
  return katalog->NajdiTeleso(klic.Model, klic.Typ, klic.Polozka);
}

}  // namespace

void CDataKALV::Link() {
  CALL_STACK_MESSAGE("CDataKALV::Link()");
  ProMistnosti(PropojMistnost);
  ProTelesa([this](CProvozniSkupina&, CMistnost&, CTeleso& teleso) {
    teleso.m_KUTelesa = m_KUZak.NajdiPodleKlice(teleso.m_Klic);
  });
  Update_vazby();
}

// The bill gets one entry per distinct key found in the price lists, in the
// order the radiators are met; an entry the bill refuses (same catalogue text
// and type designation as an earlier one) is dropped.
void CDataKALV::Link(CXKZnacka* radiatory, CXKZnacka* konvektory) {
  CALL_STACK_MESSAGE("CDataKALV::Link()");
  m_KUZak.m_Telesa.Array.DeleteAll();
  ProMistnosti(PropojMistnost);
  ProTelesa([&](CProvozniSkupina&, CMistnost&, CTeleso& teleso) {
    teleso.m_KUTelesa = nullptr;  // its entry was just deleted
    teleso.m_Klic.ClassID = KLIC_TELESA_CLASS_ID;
    teleso.m_XKTeleso = NajdiVKatalogu(teleso.m_Klic, radiatory, konvektory);
    if (teleso.m_XKTeleso == nullptr || m_KUZak.NajdiPodleKlice(teleso.m_Klic) != nullptr) return;
    CKUTelesa* polozka = new CKUTelesa;
    polozka->NastavZKatalogu(teleso.m_XKTeleso);
    if (!m_KUZak.Zarad(polozka)) delete polozka;
  });
  Link();
}
