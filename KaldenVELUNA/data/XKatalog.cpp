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
