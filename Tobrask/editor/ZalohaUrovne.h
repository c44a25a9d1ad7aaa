// The values of the catalogue objects that a level dialog edits in place,
// kept when it opens, so that a declined save ("Ne") gives every one of them
// back: the open brand then holds nothing that a later save could write.
#pragma once

#include <vector>

namespace tobrask {

class CZnacka;
class CModel;
class CRada;

class CZalohaUrovne {
public:
  CZalohaUrovne();
  ~CZalohaUrovne();
  CZalohaUrovne(const CZalohaUrovne&) = delete;
  CZalohaUrovne& operator=(const CZalohaUrovne&) = delete;

  // Keeps every model of the brand with its rows and radiators; a model
  // without a brand alone, a row without a model alone (a row or model
  // reaches its brand through its link). Replaces what was kept before.
  void Zalohuj(CZnacka* brand);
  void Zalohuj(CModel* model);
  void Zalohuj(CRada* row);

  // Whether giving back makes radiators anew: a kept row's list no longer
  // holds the kept objects (the module's "Nový seznam" replaced them), so
  // whatever shows that row's radiators must let go of them first.
  bool NahradiTelesa() const;
  // Gives every kept value back to the same objects; a replaced radiator
  // list is made anew from the kept radiators.
  void Obnov();

  struct structRada;
  struct structModel;

private:
  std::vector<structModel> m_Modely;
  std::vector<structRada> m_Rady;  // rows kept without their model
};

}  // namespace tobrask
