#!/usr/bin/env bash
# Opening benchmark: a generated job of ROOMS (500) rooms in groups of
# PER_GROUP (100), with radiators and heating links, opened through the main
# frame's OpenFile until the job window shows its first page, against reading
# the same file's bytes with a CRC-32, in one process under Wine. RUNS (9)
# rounds; prints the medians and the ratio for README's Performance section.
# A short run: RUNS=1 ROOMS=20 PER_GROUP=10.
source "$(dirname "$0")/common.sh"
# The program looks for its print engine in "Spolecne" beside the folder of
# the running program, here the build's bench/: the build's own common folder
# of the in-process test programs (testcommonfolder), so nothing is left behind.
bench_build bench_open Hlidan QIR testcommonfolder
bench_wine
bench_work
out=$(bench_run "$build/bench/bench_open.exe" "$(win_path "$work")" \
  "${RUNS:-9}" "${ROOMS:-500}" "${PER_GROUP:-100}") || { echo "$out"; echo "bench_open: the program failed" >&2; exit 1; }
echo "$out"
ratio=$(echo "$out" | sed -n 's/^| [0-9].* | \([0-9.]*\)x ([0-9.-]*) |$/\1/p' | head -1)
plain=$(echo "$out" | sed -n 's/^| [0-9.]* ms | [0-9.]* ms | \([0-9.]*\)x .*/\1/p')
[ -n "$ratio" ] && [ -n "$plain" ] || { echo "bench_open: no result" >&2; exit 1; }
echo "ratio $ratio to the read into a warm buffer (for scale); $plain to the plain templates (target at most 1.5)"
