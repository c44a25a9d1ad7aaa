// What the documents layer answers about itself.
#include "PrintEngine.h"

bool DocumentsLayerPresent() { return true; }
