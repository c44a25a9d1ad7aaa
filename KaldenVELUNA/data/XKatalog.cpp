#include "XKatalog.h"

#include "CallStack.h"

CXKRada::~CXKRada() { m_Telesa.DeleteAll(); }

CXKModel::~CXKModel() { m_Rady.DeleteAll(); }

CXKZnacka::~CXKZnacka() { m_Modely.DeleteAll(); }

CXKTeleso* CXKZnacka::NajdiTeleso(int model, int typ, int polozka) {
  CALL_STACK_MESSAGE("CXKZnacka::NajdiTeleso(%d, %d, %d)", model, typ, polozka);
  for (int m = 0; m < m_Modely.Count; m++) {
    CXKModel* xmodel = m_Modely[m];
    if (xmodel == nullptr) continue;
    for (int r = 0; r < xmodel->m_Rady.Count; r++) {
      CXKRada* rada = xmodel->m_Rady[r];
      if (rada == nullptr) continue;
      for (int t = 0; t < rada->m_Telesa.Count; t++) {
        CXKTeleso* teleso = rada->m_Telesa[t];
        if (teleso != nullptr && teleso->m_CisloModelu == model && teleso->m_IdRady == typ &&
            teleso->m_IdTelesa == polozka)
          return teleso;
      }
    }
  }
  return nullptr;
}

CXKModel* CXKZnacka::NajdiModel(int cisloModelu) {
  CALL_STACK_MESSAGE("CXKZnacka::NajdiModel(%d)", cisloModelu);
  for (int m = 0; m < m_Modely.Count; m++)
    if (m_Modely[m] != nullptr && m_Modely[m]->m_CisloModelu == cisloModelu) return m_Modely[m];
  return nullptr;
}

void CXKZnacka::NastavVazby() {
  CALL_STACK_MESSAGE("CXKZnacka::NastavVazby()");
  for (int m = 0; m < m_Modely.Count; m++) {
    m_Modely[m]->m_Znacka = this;
    m_Modely[m]->NastavVazby();
  }
}

CXKRada* CXKModel::NajdiRadu(int idRady) {
  CALL_STACK_MESSAGE("CXKModel::NajdiRadu(%d)", idRady);
  for (int r = 0; r < m_Rady.Count; r++)
    if (m_Rady[r] != nullptr && m_Rady[r]->m_IdRady == idRady) return m_Rady[r];
  return nullptr;
}

CXKRada* CXKModel::NajdiRaduPodleTypu(int kodTypu) {
  CALL_STACK_MESSAGE("CXKModel::NajdiRaduPodleTypu(%d)", kodTypu);
  for (int r = 0; r < m_Rady.Count; r++)
    if (m_Rady[r] != nullptr && m_Rady[r]->m_KodTypu == kodTypu) return m_Rady[r];
  return nullptr;
}

CXKTeleso* CXKModel::NajdiTelesoPodleTypu(int kodTypu, int vyska, int delka) {
  CALL_STACK_MESSAGE("CXKModel::NajdiTelesoPodleTypu(%d, %d, %d)", kodTypu, vyska, delka);
  CXKRada* rada = NajdiRaduPodleTypu(kodTypu);
  if (rada == nullptr) return nullptr;
  for (int t = 0; t < rada->m_Telesa.Count; t++) {
    CXKTeleso* teleso = rada->m_Telesa[t];
    if (teleso != nullptr && teleso->m_H == vyska && teleso->m_LT == delka) return teleso;
  }
  return nullptr;
}

CXKTeleso* CXKModel::NajdiTelesoPodleRozmeru(int vyska, int hloubka, int delka) {
  CALL_STACK_MESSAGE("CXKModel::NajdiTelesoPodleRozmeru(%d, %d, %d)", vyska, hloubka, delka);
  if (vyska <= 0 || hloubka <= 0 || delka <= 0) return nullptr;
  for (int r = 0; r < m_Rady.Count; r++) {
    CXKRada* rada = m_Rady[r];
    if (rada == nullptr) continue;
    for (int t = 0; t < rada->m_Telesa.Count; t++) {
      CXKTeleso* teleso = rada->m_Telesa[t];
      if (teleso != nullptr && teleso->m_H == vyska && teleso->m_B == hloubka && teleso->m_LT == delka)
        return teleso;
    }
  }
  return nullptr;
}

void CXKModel::NastavVazby() {
  for (int r = 0; r < m_Rady.Count; r++) {
    m_Rady[r]->m_Model = this;
    m_Rady[r]->NastavVazby();
  }
}

CXKTeleso* CXKRada::NajdiTeleso(int idTelesa) {
  CALL_STACK_MESSAGE("CXKRada::NajdiTeleso(%d)", idTelesa);
  for (int t = 0; t < m_Telesa.Count; t++)
    if (m_Telesa[t] != nullptr && m_Telesa[t]->m_IdTelesa == idTelesa) return m_Telesa[t];
  return nullptr;
}

void CXKRada::NastavVazby() {
  for (int t = 0; t < m_Telesa.Count; t++) m_Telesa[t]->m_Rada = this;
}
