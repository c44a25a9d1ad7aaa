#!/usr/bin/env bash
# A long fuzz batch: every format at once, each in a process of its own, in a
# Wine prefix of its own (a test run renews the build's prefix).
# Usage: bash tools/fuzz/long.sh [COUNT [SEED]]; BUILD_DIR as for tools/build.sh.
# The counts of each format end up in BUILD_DIR/fuzz-long/<format>.log.
set -euo pipefail
cd "$(dirname "$0")/../.."
count=${1:-100000}
seed=${2:-2}
build=$PWD/${BUILD_DIR:-build}
arch=$(bash tools/arch.sh)
out=$build/fuzz-long
rm -rf "$out"
mkdir -p "$out/samples"
# Copies: a rebuild during the run leaves them alone.
cp "$build/bin/fuzzformats.exe" "$out/"
cp -r "$build"/fixtures/* "$build"/dist/Spolecne/Rezududa_p/Telesa/* tools/fuzz/samples/* "$out/samples/"
export WINEPREFIX=$out/prefix
source tools/wine-vars.sh
"$WINE" wineboot -i >/dev/null 2>&1 || true
pids=()
for format in job v9 catalog7 catalog8 favourites grilles jobheader gridlayout csvupdate transfer companies \
  jobdata logo registry; do
  "$WINE" "$out/fuzzformats.exe" --samples "$out/samples" --seed "$seed" --count "$count" \
    --format "$format" --out "$out" --timeout 120 </dev/null >"$out/$format.log" 2>&1 &
  pids+=($!)
done
rc=0
for pid in "${pids[@]}"; do wait "$pid" || rc=1; done
"$WINESERVER" -k >/dev/null 2>&1 || true
cat "$out"/*.log | iconv -f cp1250 -t utf-8
exit $rc
