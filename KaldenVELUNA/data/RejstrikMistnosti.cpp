#include "RejstrikMistnosti.h"

#include <string.h>

#include "DataKALV.h"
#include "Mistnost.h"
#include "ProvozniSkupina.h"
#include "array.h"
#include "strutil.h"

namespace {

// Group number and letter, then the number as StrICmp compares it.
std::string KlicMistnosti(const char* cislo, int cisloSkupiny, char indexSkupiny) {
  std::string klic(reinterpret_cast<const char*>(&cisloSkupiny), sizeof cisloSkupiny);
  klic += indexSkupiny;
  for (const char* p = cislo; *p; p++) klic += static_cast<char>(StrILowerChar(static_cast<unsigned char>(*p)));
  return klic;
}

}  // namespace

CRejstrikMistnosti::CRejstrikMistnosti(const CDataKALV& data) {
  for (int s = 0; s < data.m_Skupiny.Count; s++) {
    const CProvozniSkupina* skupina = data.m_Skupiny.Array[s];
    for (int m = 0; m < skupina->m_Mistnosti.Count; m++) {
      CMistnost* mistnost = skupina->m_Mistnosti.Array[m];
      // The first room of a key stays: the scan stops at it.
      m_Mistnosti.emplace(KlicMistnosti(mistnost->m_Cislo, skupina->m_Cislo, skupina->m_Index), mistnost);
    }
  }
}

CMistnost* CRejstrikMistnosti::Najdi(const char* cislo, int cisloSkupiny, char indexSkupiny) const {
  if (cislo == nullptr) return nullptr;
  auto nalezena = m_Mistnosti.find(KlicMistnosti(cislo, cisloSkupiny, indexSkupiny));
  return nalezena == m_Mistnosti.end() ? nullptr : nalezena->second;
}

CZdrojeVytapeni::CZdrojeVytapeni(TIndirectArray<CMistnost>& mistnosti) {
  for (int i = 0; i < mistnosti.Count; i++) {
    CMistnost* jina = mistnosti[i];
    if (jina->m_Vazby.Count > 0) {
      for (int v = 0; v < jina->m_Vazby.Count; v++) {
        CVytapejiciMistnost* vazba = jina->m_Vazby.Array[v];
        m_Zdroje[static_cast<const char*>(vazba->m_Cislo)].push_back({jina, vazba});
      }
      continue;
    }
    CString text = jina->m_VytapejiciText;
    text.Trim();
    if (!text.IsEmpty()) m_Zdroje[static_cast<const char*>(text)].push_back({jina, nullptr});
  }
}

const std::vector<CZdrojeVytapeni::Zdroj>* CZdrojeVytapeni::Najdi(const char* cislo) const {
  auto nalezene = m_Zdroje.find(cislo);
  return nalezene == m_Zdroje.end() ? nullptr : &nalezene->second;
}
