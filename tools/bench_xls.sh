#!/usr/bin/env bash
# Benchmark: the workbook writer against python3-xlwt on the same sheet
# (ROWS rows of 8 columns; default 65,536). Needs python3-xlwt. Times exclude
# the start of Wine and of Python; best of three runs each.
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-65536}
BUILD_TARGETS=xlsbench bash tools/build.sh >/dev/null
build=$PWD/${BUILD_DIR:-build}
arch=$(bash tools/arch.sh)
/usr/bin/python3 -c "import xlwt" 2>/dev/null || { echo "bench_xls: install python3-xlwt" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
best() { sort -n | head -1; }
ours=$(for _ in 1 2 3; do tools/winerun "$build" "$arch" "$build/testbin/xlsbench.exe" "$rows" "Z:$out/ours.xls" | tr -d '\r'; done | best)
theirs=$(for _ in 1 2 3; do /usr/bin/python3 tools/xlsbench/xlwt_bench.py "$rows" "$out/xlwt.xls"; done | best)
echo "rows $rows: xlswriter ${ours}s ($(stat -c %s "$out/ours.xls") bytes), xlwt ${theirs}s ($(stat -c %s "$out/xlwt.xls") bytes)"
