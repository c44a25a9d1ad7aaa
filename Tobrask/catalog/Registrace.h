// Adapters between the object stream's plain function pointers and the
// catalogue classes' member functions.
#pragma once

#include <new>

#include "idstream.h"

namespace tobrask {

template <class T>
CRoot* Vytvor() {
  return new T;
}

template <class T, int (T::*Method)(CIdStream&)>
int Zavolej(CRoot* object, CIdStream* stream) {
  return (static_cast<T*>(object)->*Method)(*stream);
}

template <class T, int (T::*Store)(CIdStream&), int (T::*Load)(CIdStream&)>
BOOL Registruj(CIdStream& stream, WORD version) {
  return stream.RegisterClass(T().GetClassID(), version, Vytvor<T>, Zavolej<T, Load>,
                              Zavolej<T, Store>);
}

template <class T, int (T::*Load)(CIdStream&)>
BOOL RegistrujCteni(CIdStream& stream, WORD version) {
  return stream.RegisterLoad(T().GetClassID(), version, Vytvor<T>, Zavolej<T, Load>);
}

}  // namespace tobrask
