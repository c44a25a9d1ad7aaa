// The engine as the preview calls it: the documents layer's binding and its
// chapter lists.
#pragma once

#include "PrintDocument.h"
#include "QIRBinding.h"

typedef QIRDOC PSDocument;
