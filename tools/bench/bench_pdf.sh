#!/usr/bin/env bash
# Report benchmark: a generated job of ROOMS (500) rooms in groups of
# PER_GROUP (100), with a bill entry for every radiator, printed to PDF
# through the program's own print path, against the same cells through
# groff+tbl and ps2pdf and drawn by python3-reportlab (pdf_refs.py). RUNS (9)
# rounds, each paired with its references; prints the medians and the ratios
# for README's Performance section. Installs groff, ghostscript and
# python3-reportlab when they are missing (root); the tests need none of them.
source "$(dirname "$0")/common.sh"
missing=()
command -v groff >/dev/null || missing+=(groff)
command -v ps2pdf >/dev/null || missing+=(ghostscript)
command -v pdfinfo >/dev/null || missing+=(poppler-utils)
/usr/bin/python3 -c "import reportlab" 2>/dev/null || missing+=(python3-reportlab)
bench_install "${missing[@]}"
bench_build bench_pdf
bench_wine
bench_work
runs=${RUNS:-9}
/usr/bin/python3 tools/bench/pdf_refs.py "$work" "$runs" >"$work/refs.out" &
refs=$!
bench_run "$build/bench/bench_pdf.exe" "$(win_path "$work")" \
  "$(win_path "$build/dist/Spolecne")" "$runs" "${ROOMS:-500}" "${PER_GROUP:-100}" || { kill "$refs"; echo "bench_pdf: the program failed" >&2; exit 1; }
wait "$refs" || { echo "bench_pdf: the references failed" >&2; exit 1; }
cat "$work/refs.out"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
