// Shared pieces of the catalogue output and request-record tests.
#pragma once

#include <gtest/gtest.h>

#include "fptraps.h"
#include "testsupport.h"

#include <string>
#include <vector>

#include "Znacka.h"

namespace catout {

using testsupport::FpTrapy;

using testsupport::NactiTabulku;
using testsupport::D;

// The sample radiator of the record fixtures, in a linked brand -> model -> row.
struct VzorovyKatalog {
  VzorovyKatalog();
  tobrask::CZnacka brand;
  tobrask::CTeleso* radiator;
};

}  // namespace catout
