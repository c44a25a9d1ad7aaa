/*
 * Hands a file's path to the header reader, which fills the panel's text fields and supplies the
 * result.
 */
#include "VELUNAFileInfo.h"

#include "CallStack.h"

CVELUNAFileInfo::CVELUNAFileInfo(CIdStream* stream) : m_Hlavicka(stream) {
  CALL_STACK_MESSAGE("CVELUNAFileInfo::CVELUNAFileInfo()");
}

int CVELUNAFileInfo::GetFileInfo(const char* path) {
  CALL_STACK_MESSAGE("CVELUNAFileInfo::GetFileInfo(%s)", path);
  return m_Hlavicka.Cti(path, strStavba, strProjektant, strInvestor, strPoznamka);
}
