// Writers never leave a partial target: they write through the one
// replacing file of every layer (platform/filereplace).
#include "output.h"

#include "filereplace.h"

namespace qir {

bool ReplaceFile(const std::wstring& path, const std::vector<unsigned char>& bytes, unsigned long* error) {
  filereplace::CReplacingFile file(path);
  const bool replaced = file.IsOpen() && file.Write(bytes.data(), bytes.size()) && file.Commit();
  if (error) *error = replaced ? 0 : file.Error();
  return replaced;
}

}  // namespace qir
