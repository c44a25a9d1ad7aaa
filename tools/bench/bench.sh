#!/usr/bin/env bash
# Builds and runs the job and price-list benchmark under Wine; prints the
# table of README's Performance section. RUNS sets the runs per figure (5),
# BENCH_MAX the largest job (rooms) to time.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_TARGETS="bench_ulohy sampledata" bash tools/build.sh >/dev/null
build=$PWD/${BUILD_DIR:-build}
arch=$(bash tools/arch.sh)
source tools/wine-env.sh
trap wine_env_cleanup EXIT
work=$(mktemp -d)
trap 'rm -rf "$work"; wine_env_cleanup' EXIT
tools/winerun "$build" "$arch" "$build/bench/bench_ulohy.exe" "Z:${work//\//\\}" \
  "Z:${build//\//\\}\\dist\\Spolecne\\Rezududa_p\\Telesa\\VelunaTelesa.P80" "${RUNS:-5}"
