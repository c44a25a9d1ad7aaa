#!/usr/bin/env bash
# Builds and runs the grid benchmark under Wine on a virtual screen: prints
# the table of README's Performance section. ROWS (100000) and RUNS (5).
source "$(dirname "$0")/common.sh"
bench_build bench_grid
bench_wine
bench_run "$build/bench/bench_grid.exe" "${ROWS:-100000}" "${RUNS:-5}"
