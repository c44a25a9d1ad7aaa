#!/usr/bin/env bash
# Builds and runs the job and price-list benchmark under Wine; prints the
# tables of README's Performance section. Where this machine runs 32-bit Wine
# it runs the delivered i686 build and the x86_64 build side by side: ROUNDS
# rounds (3), each build in turn, then both builds' 500-room open and
# price-list read over the rounds. RUNS sets the runs per figure (5),
# BENCH_MAX the largest job (rooms) to time, BUILD_DIR_X86_64 the x86_64
# build's folder (build-x86_64). ZELMORA_ARCH runs that build alone.
source "$(dirname "$0")/common.sh"
builds=("$build $arch")
if [ -z "${ZELMORA_ARCH:-}" ] && [ "$arch" = i686 ]; then
  builds+=("$(realpath -m "${BUILD_DIR_X86_64:-build-x86_64}") x86_64")
fi
for b in "${builds[@]}"; do
  read -r folder target <<<"$b"
  ZELMORA_ARCH=$target BUILD_DIR=$folder BUILD_TARGETS="bench_ulohy sampledata" bash tools/build.sh >/dev/null
done
bench_wine
bench_work
echo "load at the start: $(uptime)"
results=()
for round in $(seq "${ROUNDS:-3}"); do
  for b in "${builds[@]}"; do
    read -r folder target <<<"$b"
    echo
    echo "round $round, $target build ($folder):"
    # Each build in its own Wine prefix (the one its build made), its own
    # wineserver: a 32-bit prefix cannot run the 64-bit program.
    out=$(
      unset WINEPREFIX WINEARCH WINELOADER WINE WINESERVER
      build=$folder arch=$target
      bench_run "$folder/bench/bench_ulohy.exe" "$(win_path "$work/$target")" \
        "$(win_path "$folder/dist/Spolecne/Rezududa_p/Telesa/VelunaTelesa.P80")" "${RUNS:-5}"
    )
    echo "$out"
    open=$(awk -F'|' '$2 ~ /^ *500 *$/ {gsub(/ /, "", $4); print $4}' <<<"$out")
    list=$(awk -F'|' '$2 ~ /P80/ {gsub(/ /, "", $4); print $4}' <<<"$out")
    results+=("$target $round ${open:-?} ${list:-?}")
  done
done
echo
echo "load at the end: $(uptime)"
echo
echo "| build | 500-room open, rounds ${ROUNDS:-3} | price-list read, rounds |"
echo "|---|---|---|"
for b in "${builds[@]}"; do
  read -r folder target <<<"$b"
  opens=() lists=()
  for r in "${results[@]}"; do
    read -r t _ o l <<<"$r"
    [ "$t" = "$target" ] && opens+=("$o") && lists+=("$l")
  done
  echo "| $target | ${opens[*]} | ${lists[*]} |"
done
