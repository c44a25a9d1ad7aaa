#!/usr/bin/env bash
# Builds and runs the job and price-list benchmark under Wine; prints the
# table of README's Performance section. RUNS sets the runs per figure (5),
# BENCH_MAX the largest job (rooms) to time.
source "$(dirname "$0")/common.sh"
bench_build bench_ulohy sampledata
bench_wine
bench_work
bench_run "$build/bench/bench_ulohy.exe" "$(win_path "$work")" \
  "$(win_path "$build/dist/Spolecne/Rezududa_p/Telesa/VelunaTelesa.P80")" "${RUNS:-5}"
