#include "v9_support.h"

#include <stdio.h>

#include "Nenastaveno.h"
#include "idstream.h"

namespace v9 {

std::unique_ptr<CRoot> CtiObjekt(const char* fixture) {
  CIdStream stream;
  CRoot* objekt = nullptr;
  if (stream.Open(testsupport::FixturePath(fixture).c_str(), "rb", FALSE)) {
    if (RegisterV9Classes(stream)) stream.GetNew(&objekt);
    stream.Close2();
  }
  return std::unique_ptr<CRoot>(objekt);
}

std::string Text(int hodnota) { return std::to_string(hodnota); }

std::string Text(double hodnota) {
  if (!JeNastaveno(hodnota)) return "NS";
  char buffer[64];
  snprintf(buffer, sizeof(buffer), "%.6f", hodnota);
  return buffer;
}

std::string Text(const char* hodnota) { return hodnota; }

}  // namespace v9
