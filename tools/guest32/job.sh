#!/usr/bin/env bash
# The CI job inside the i386 guest (run.sh starts it, from the clone): the
# i686 build's tests named in tests/ under 32-bit Wine, then the installed
# program started on the sample job, its window kept as a picture in /job.
# Fails when a test failed or the program did not show its window.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$PWD/build-i686
arch=i686
out=/job
# The prefix on the guest's own disk: the shared clone is slow to write.
export WINEPREFIX=/root/wineprefix
stamp() { echo "guest32: $1 at $(cut -d' ' -f1 /proc/uptime) s"; }
stamp "job started"
source tools/wine-env.sh
trap wine_env_cleanup EXIT
stamp "Wine ready"
rc=0
names=$(grep -v '^#' tools/guest32/tests | paste -sd'|' -)
ctest --test-dir "$build" -R "^($names)\$" --output-on-failure --no-tests=error -j 2 --timeout 900 || rc=1
stamp "tests done"

# The install tree as a user starts it: the sample price lists and job in
# place, the program opening the sample job.
source tools/install-samples.sh
cd "$build/dist/Prog"
"$WINE" KaldenVELUNA.exe 'C:\ZELMORA-VELUNA\Zakazky\Ukazka.KVX' > "$out/program.log" 2>&1 &
program=$!
window=
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name 'Ukazka' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 $program 2>/dev/null || break
  sleep 0.5
done
if [ -n "$window" ]; then
  stamp "the program shows the sample job"
  # the job's pages fill and paint after the window shows
  sleep 20
  xwd -silent -id "$window" > "$out/program.xwd"
else
  echo "guest32: the program did not show the sample job" >&2
  xwininfo -root -tree > "$out/windows.txt" 2>&1
  xwd -silent -root > "$out/program.xwd"
  rc=1
fi
"$WINESERVER" -k
wait $program 2>/dev/null
stamp "job done"
exit $rc
