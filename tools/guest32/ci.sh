#!/usr/bin/env bash
# The delivered 32-bit build in the emulated i386 machine, in three steps
# that .ci/run spreads around the 64-bit build and tests:
#   ci.sh image   makes the guest image and bakes its Wine prefix, unless the
#                 machine's cache has current ones (the long step: start it
#                 first, in the background)
#   ci.sh build   builds the i686 install tree and the test programs the
#                 guest runs (named in tests/)
#   ci.sh job     runs tools/guest32/job.sh inside; fails when a test fails
#                 or the guest gives no result
#   ci.sh         all three, the image beside the build
# Everything the guest leaves (its log, the program's window as program.png)
# is in build-i686/guest32.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build-i686/guest32

image() {
  bash tools/guest32/image.sh
  bash tools/guest32/bake.sh
}

build() {
  # The tests' build targets: the second column where it differs from the name.
  local targets
  targets=$(awk '!/^#/ && NF {print (NF > 1 ? $2 : $1)}' tools/guest32/tests | sort -u | paste -sd' ' -)
  # Every input costs tens of times more under emulation: a shorter fuzz batch.
  ZELMORA_ARCH=i686 BUILD_DIR=build-i686 BUILD_TARGETS="installtree $targets" \
    BUILD_CMAKE_ARGS=-DFUZZ_SHORT_COUNT=100 bash tools/build.sh
}

job() {
  local rc=0 road=build-i686/tests/endtoend/roadout
  # The whole-road test's output, written in the guest, read here.
  rm -rf "$road" && mkdir -p "$road"
  bash tools/guest32/run.sh "$out" tools/guest32/job.sh || rc=1
  if [ -s "$road/road.pdf" ]; then
    python3 tests/endtoend/road_check.py "$road" || rc=1
  else
    echo "guest32: the whole-road test left no printed budget to check ($road)" >&2
    rc=1
  fi
  echo "guest32: the program's window on the sample job in the guest: $out/program.png"
  return $rc
}

mkdir -p "$out"
# The build and the host's checks of the guest's output (pictures, PDF,
# workbook) need the tests' tools; .ci/run has installed them already.
[ "${1:-all}" = image ] || bash tools/setup.sh test
case ${1:-all} in
  image) image ;;
  build) build ;;
  job) job ;;
  all)
    setsid bash "$0" image > "$out/image.log" 2>&1 &
    pid=$!
    trap 'kill -- -$pid 2>/dev/null || true' EXIT
    build
    wait $pid || { cat "$out/image.log"; exit 1; }
    cat "$out/image.log"
    job
    ;;
  *) echo "usage: ci.sh [image|build|job]" >&2; exit 2 ;;
esac
