#!/usr/bin/env bash
# Inside the guest, by hand: a fuzz batch of every format on the i686 build,
# one format after another in the baked prefix, each format's log and kept
# inputs in /job/<format>. The emulated processor raises a trap's flag
# without trapping, which the fuzz program counts as the crash it would be.
#   run.sh OUT tools/guest32/fuzz.sh [COUNT [SEED]]   (after ci.sh build)
set -uo pipefail
cd "$(dirname "$0")/../.."
export WINEPREFIX=/root/wineprefix WINEDEBUG=-all
count=${1:-1000} seed=${2:-17}
b=$PWD/build-i686
samples="$b/fixtures;$b/dist/Spolecne/Rezududa_p/Telesa;$b/dist/Spolecne/Ukazky;$PWD/tools/fuzz/samples"
rc=0
for f in catalog7 catalog8 favourites job jobopen v9 csvupdate registry grilles gridlayout jobdata companies logo \
  jobheader transfer; do
  start=$(cut -d' ' -f1 /proc/uptime)
  mkdir -p "/job/$f"
  wine "$b/bin/fuzzformats.exe" --samples "$samples" --format "$f" --seed "$seed" --count "$count" \
    --out "Z:\\job\\$f" --slow 0 --timeout 600 >"/job/$f.log" 2>&1 || { echo "$f: exit $?"; rc=1; }
  echo "$f: $(grep -a 'inputs read' "/job/$f.log" | tail -1) ($(cut -d' ' -f1 /proc/uptime) - $start s of guest time)"
done
exit $rc
