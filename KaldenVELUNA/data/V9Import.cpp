// Import of an older job file: the data side of the main frame's V9 command.
#include <memory>
#include <new>

#include "CallStack.h"
#include "DataKALV.h"
#include "V9Data.h"
#include "idstream.h"

namespace {

// The whole file goes into the older classes first; the job's data are
// touched only once it has been read without a failure.
bool CtiV9(CIdStream& stream, const char* cesta, CDataV9& data) {
  CWaitCursor wait;
  if (!stream.Open(cesta, "rb", FALSE)) return false;
  bool ok = RegisterV9Classes(stream) != 0;
  if (!ok) stream.SetStatus(CIdStream::stRegistration, 0);
  ok = ok && stream.Get(&data);
  return stream.Close2() && ok;
}

}  // namespace

int ImportujV9(const char* cesta, CDataKALV* data) {
  CALL_STACK_MESSAGE("ImportujV9(%s, )", cesta);
  std::unique_ptr<CDataV9> v9(new CDataV9);
  CIdStream stream;
  if (v9 != nullptr && CtiV9(stream, cesta, *v9)) {
    *data = *v9;
    return 1;
  }
  CString zprava;
  zprava.Format("Nepodařilo se načíst soubor:\n%s\n%s", cesta, (const char*)stream.GetFailureText(cesta));
  PMessageBox(nullptr, zprava, stream.GetStatusText(), MB_OK | MB_ICONEXCLAMATION);
  return 0;
}
