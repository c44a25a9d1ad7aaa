#!/usr/bin/env bash
# A long fuzz batch: every format at once, each in a process and a Wine
# prefix of its own (one wineserver per prefix: the registry and transfer
# formats make a server round trip per value, and one shared server was the
# batch's bottleneck). Those two formats are also split into ranges that run
# side by side (PARTS_registry, PARTS_transfer; 10 and 5 by default).
# Usage: bash tools/fuzz/long.sh [COUNT [SEED]]; BUILD_DIR as for tools/build.sh.
# Each range's counts end up in BUILD_DIR/fuzz-long/<format>[.<part>]/<format>.log.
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
cp -r "$build"/fixtures/* "$build"/dist/Spolecne/Rezududa_p/Telesa/* "$build"/dist/Spolecne/Ukazky/* \
  tools/fuzz/samples/* "$out/samples/"
export WINEPREFIX=$out/prefix
source tools/wine-vars.sh
"$WINE" wineboot -i >/dev/null 2>&1 || true
"$WINESERVER" -w >/dev/null 2>&1 || true

# run_range FORMAT FROM COUNT FOLDER: one range in a copy of the booted prefix,
# its files hard links (Wine replaces, never rewrites, what it changes there)
# but for the registry files, which are real copies.
run_range() {
  local folder=$4
  mkdir -p "$folder"
  cp -al "$out/prefix" "$folder/prefix"
  for reg in "$out"/prefix/*.reg; do cp --remove-destination "$reg" "$folder/prefix/"; done
  local rc=0
  WINEPREFIX=$folder/prefix "$WINE" "$out/fuzzformats.exe" --samples "$out/samples" --seed "$seed" \
    --from "$2" --count "$3" --format "$1" --out "$folder" --timeout 120 </dev/null >"$folder/$1.log" 2>&1 || rc=$?
  WINEPREFIX=$folder/prefix "$WINESERVER" -k >/dev/null 2>&1 || true
  return $rc
}

pids=()
for format in job jobopen v9 catalog7 catalog8 favourites grilles jobheader gridlayout csvupdate transfer companies \
  jobdata logo registry; do
  parts=1
  case $format in registry) parts=${PARTS_registry:-10} ;; transfer) parts=${PARTS_transfer:-5} ;; esac
  size=$(((count + parts - 1) / parts))
  for ((part = 0; part < parts; part++)); do
    from=$((part * size))
    n=$((count - from < size ? count - from : size))
    [ "$n" -gt 0 ] || break
    folder=$out/$format
    [ "$parts" -eq 1 ] || folder=$out/$format.$part
    run_range "$format" "$from" "$n" "$folder" &
    pids+=($!)
  done
done
rc=0
for pid in "${pids[@]}"; do wait "$pid" || rc=1; done
"$WINESERVER" -k >/dev/null 2>&1 || true
cat "$out"/*/*.log | iconv -f cp1250 -t utf-8
exit $rc
