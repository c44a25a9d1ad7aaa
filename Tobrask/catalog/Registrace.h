// Adapters between the object stream's plain function pointers and the
// catalogue classes' member functions, for the base layer's CRegistrace.
#pragma once

#include <new>

#include "idfields.h"

namespace tobrask {

template <class T, int (T::*Method)(CIdStream&)>
int Zavolej(CRoot* object, CIdStream* stream) {
  return (static_cast<T*>(object)->*Method)(*stream);
}

// The catalogue classes name their class id through an object.
template <class T>
CRegistrace TridaKatalogu(CIdStream& stream) {
  return CRegistrace(stream, T().GetClassID(), VytvorObjekt<T>);
}

}  // namespace tobrask
