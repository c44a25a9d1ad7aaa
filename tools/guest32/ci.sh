#!/usr/bin/env bash
# The delivered 32-bit build in the emulated i386 machine: makes the guest
# image when the cache has none or an outdated one, builds the whole i686
# tree (programs, install tree, test programs) and runs tools/guest32/job.sh
# inside. Fails when a test fails in the guest or the guest gives no result.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build-i686/guest32
mkdir -p "$out"
setsid bash tools/guest32/image.sh > "$out/image.log" 2>&1 &
image=$!
trap 'kill -- -$image 2>/dev/null || true' EXIT
ZELMORA_ARCH=i686 BUILD_DIR=build-i686 bash tools/build.sh
wait $image || { cat "$out/image.log"; exit 1; }
cat "$out/image.log"
rc=0
bash tools/guest32/run.sh "$out" tools/guest32/job.sh || rc=1
echo "guest32: the program's window on the sample job in the guest: $out/program.png"
exit $rc
