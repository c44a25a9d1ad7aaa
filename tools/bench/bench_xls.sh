#!/usr/bin/env bash
# Benchmarks against python3-xlwt (installed when missing, as root). Times
# exclude the start of Wine and of Python.
#   bench_xls.sh [ROWS]        the workbook writer: ROWS rows of 8 columns
#                              (default 65,536); best of three runs each.
#   bench_xls.sh grid [RUNS]   the grid's export (CGrid::ExportToXLS) of
#                              10,000 rows x 10 columns against xlwt writing
#                              the same cells, widths and legend sheet; RUNS
#                              (default 5) each, checked with xlrd to hold
#                              the same cells; medians and their ratio.
source "$(dirname "$0")/common.sh"
/usr/bin/python3 -c "import xlwt" 2>/dev/null || bench_install python3-xlwt
bench_work
out=$work
best() { sort -n | head -1; }
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

if [ "${1:-}" = grid ]; then
  runs=${2:-5}
  bench_build bench_export
  bench_wine
  ours=$(for _ in $(seq "$runs"); do
    bench_run "$build/bench/bench_export.exe" 10000 "Z:$out/ours.xls"
  done | median)
  theirs=$(for _ in $(seq "$runs"); do
    /usr/bin/python3 tools/bench/xlsbench/xlwt_grid_bench.py "$out/ours.xls" "$out/xlwt.xls"
  done | median)
  /usr/bin/python3 tools/bench/xlsbench/same_cells.py "$out/ours.xls" "$out/xlwt.xls"
  echo "grid export, 10,000 x 10 cells, median of $runs: ExportToXLS ${ours}s, xlwt ${theirs}s," \
       "ratio $(LC_ALL=C awk -v a="$ours" -v b="$theirs" 'BEGIN {printf "%.1f", b / a}')"
  exit 0
fi

rows=${1:-65536}
bench_build xlsbench
ours=$(for _ in 1 2 3; do bench_run "$build/testbin/xlsbench.exe" "$rows" "Z:$out/ours.xls"; done | best)
theirs=$(for _ in 1 2 3; do /usr/bin/python3 tools/bench/xlsbench/xlwt_bench.py "$rows" "$out/xlwt.xls"; done | best)
echo "rows $rows: xlswriter ${ours}s ($(stat -c %s "$out/ours.xls") bytes), xlwt ${theirs}s ($(stat -c %s "$out/xlwt.xls") bytes)"
