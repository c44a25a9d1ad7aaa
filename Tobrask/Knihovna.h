// The library's one settings object and state, built by its static
// initialisation after the connector to the host has been opened.
#pragma once

#include "NastaveniKatalogu.h"
#include "StavKnihovny.h"

CNastaveniKatalogu& Nastaveni();
tobrask::CStavKnihovny& Stav();
HINSTANCE InstanceKnihovny();
