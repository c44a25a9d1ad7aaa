#!/usr/bin/env bash
# Opening benchmark: a generated job of ROOMS (500) rooms in groups of
# PER_GROUP (100), with radiators and heating links, opened through the main
# frame's OpenFile until the job window shows its first page, against reading
# the same file's bytes with a CRC-32, in one process under Wine. RUNS (9)
# rounds; prints the medians and the ratio for README's Performance section.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_TARGETS="bench_open Hlidan QIR" bash tools/build.sh >/dev/null
build=$PWD/${BUILD_DIR:-build}
# The program looks for its print engine in "Spolecne" beside the folder of
# the running program, here the build's bench/.
[ -e "$build/Spolecne" ] || ln -s dist/Spolecne "$build/Spolecne"
arch=$(bash tools/arch.sh)
source tools/wine-env.sh
work=$(mktemp -d)
trap 'rm -rf "$work"; wine_env_cleanup' EXIT
out=$(tools/winerun "$build" "$arch" "$build/bench/bench_open.exe" "Z:${work//\//\\}" \
  "${RUNS:-9}" "${ROOMS:-500}" "${PER_GROUP:-100}" | tr -d '\r') || { echo "$out"; echo "bench_open: the program failed" >&2; exit 1; }
echo "$out"
ratio=$(echo "$out" | sed -n 's/^| [0-9].* | \([0-9.]*\)x ([0-9.-]*) |$/\1/p' | head -1)
plain=$(echo "$out" | sed -n 's/^| [0-9.]* ms | [0-9.]* ms | \([0-9.]*\)x .*/\1/p')
[ -n "$ratio" ] && [ -n "$plain" ] || { echo "bench_open: no result" >&2; exit 1; }
echo "ratio $ratio to the read into a warm buffer (target at most 3); $plain to the plain templates (target at most 1.5)"
