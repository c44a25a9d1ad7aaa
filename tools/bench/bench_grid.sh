#!/usr/bin/env bash
# Builds and runs the grid benchmark under Wine on a virtual screen: prints
# the table of README's Performance section. ROWS (100000) and RUNS (5).
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_TARGETS="bench_grid" bash tools/build.sh >/dev/null
build=$PWD/${BUILD_DIR:-build}
arch=$(bash tools/arch.sh)
source tools/wine-env.sh
trap wine_env_cleanup EXIT
tools/winerun "$build" "$arch" "$build/bench/bench_grid.exe" "${ROWS:-100000}" "${RUNS:-5}"
