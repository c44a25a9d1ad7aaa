#!/usr/bin/env bash
# Search benchmark: the C++ core and the plain Python filter run the same
# requests over the same 10,000 radiators; fails when their listings differ,
# prints both times and the ratio. Builds search_bench when needed.
source "$(dirname "$0")/common.sh"
bench_build search_bench
bench_work
core=$(bench_run 2>/dev/null "$build/bench/search_bench.exe" "$(win_path "$work")\\")
echo "$core"
python=$(python3 tools/bench/search_filter.py "$work/radiators.txt" "$work/requests.txt" "$work/python.txt")
echo "$python"
if ! cmp -s "$work/core.txt" "$work/python.txt"; then
  echo "bench_search: the listings differ (first difference below)" >&2
  diff "$work/core.txt" "$work/python.txt" | head -5 >&2
  exit 1
fi
echo "listings agree: $(wc -l <"$work/core.txt") requests"
core_s=$(echo "$core" | awk '/^core:/ {print $2}')
python_s=$(echo "$python" | awk '/^python:/ {print $2}')
awk -v c="$core_s" -v p="$python_s" 'BEGIN { printf "ratio: %.1f (python / core)\n", p / c }'
