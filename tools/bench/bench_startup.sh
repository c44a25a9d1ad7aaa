#!/usr/bin/env bash
# Start-up benchmark: the installed main program, from its start until its
# main frame shows and until the frame takes input, against an empty Win32
# program that shows a window (both moments; for it they nearly meet). Both
# built by the same toolchain, started alternately by the same driver under
# one Wine prefix and one running wineserver, as a designer's installation
# (document root and sample price lists) has them. RUNS (9) starts of each;
# prints the medians and the ratio for README's Performance section.
# BEFORE names the install tree (dist folder) of another build, e.g. a copy
# of build/dist made before a change: its program runs as a third one in the
# same rounds, and the driver prints its ratio to the first.
source "$(dirname "$0")/common.sh"
bench_build KaldenVELUNA Hlidan Tobrask sampledata samplegrilles samplejob QIR bench_startup bench_empty_window
bench_wine
source tools/install-samples.sh >/dev/null
out=$(bench_run "$build/bench/bench_startup.exe" "${RUNS:-9}" \
  "$(win_path "$build/dist/Prog/KaldenVELUNA.exe")" "Rozpočtování těles - VELUNA 7.0.1" \
  "$(win_path "$build/bench/bench_empty_window.exe")" "Prazdne okno" \
  ${BEFORE:+"$(win_path "$(realpath "$BEFORE")/Prog/KaldenVELUNA.exe")" "Rozpočtování těles - VELUNA 7.0.1"}) || { echo "$out"; echo "bench_startup: the driver failed" >&2; exit 1; }
echo "$out"
echo "$out" | grep ' ratio ' >/dev/null || { echo "bench_startup: no result" >&2; exit 1; }
echo "$out" | sed -n 's/^.* \(shown\|ready\) ratio \([0-9.]*\) .*/\1 ratio \2 (target at most 2)/p'
