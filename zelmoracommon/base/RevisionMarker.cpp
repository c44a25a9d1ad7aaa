// The revision marker: a program that links the library names its revision
// on its standard output before its own code runs.
#include <stdio.h>

#include "InitTables.h"

namespace {

struct RevisionMarker {
  RevisionMarker() {
    printf("%s", "ZELMORA_CD_REVISION_ID:''");
    // Written out now: a program that ends abruptly still shows it.
    fflush(stdout);
  }
} revisionMarker __attribute__((init_priority(ZELMORA_ORDER_REVISION_MARKER)));

}  // namespace

// Named to the linker by the aggregate target, so every program linking the
// library has the marker.
extern "C" const int ZelmoraRevisionMarkerLinked = 1;
