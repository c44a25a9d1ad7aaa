#!/usr/bin/env bash
# The CI job inside the i386 guest (run.sh starts it, from the clone): the
# i686 build's tests named in tests/ under 32-bit Wine, then the installed
# program started on the sample job, its window kept as a picture in /job.
# Fails when a test failed or the program did not show its window.
#   job.sh [REGEX]   REGEX: run the tests it matches instead of the list
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$PWD/build-i686
arch=i686
out=/job
# The prefix on the guest's own disk: the shared clone is slow to write.
# The image has it made already (prefix.sh); each job's changes to it are
# lost with the snapshot.
export WINEPREFIX=/root/wineprefix ZELMORA_KEEP_PREFIX=1
# Every process start and message is many times slower here: the tests'
# bounds between "never" and "slow" stretch by this factor.
export ZELMORA_WAIT_FACTOR=10
# The emulated processor (QEMU's software emulation) does not raise every
# floating-point exception the control words unmask (it raises the flags,
# which the trap fixtures check): the tests that prove the traps fire run in
# the 64-bit run only.
export GTEST_FILTER=-FpTrapyJsouZapnute.*
# ctest has no time-out factor: the tests' own time-outs stretch in the
# build's ctest files (once; each configure writes them again).
find "$build" -name CTestTestfile.cmake -exec perl -pi -e 'next if /ZELMORA_STRETCHED/;
  s/TIMEOUT "(\d+)"/"TIMEOUT \"" . $1 * $ENV{ZELMORA_WAIT_FACTOR} . "\" ZELMORA_STRETCHED \"1\""/e' {} +
stamp() { echo "guest32: $1 at $(cut -d' ' -f1 /proc/uptime) s"; }
stamp "job started"
source tools/wine-env.sh
trap wine_env_cleanup EXIT
stamp "Wine ready"
rc=0
names=$(awk '!/^#/ && NF {print $1}' tools/guest32/tests | paste -sd'|' -)
ctest --test-dir "$build" -R "${1:-^($names)\$}" --output-on-failure --no-tests=error -j 2 --timeout 900 || rc=1
stamp "tests done"
# a developer's loop on some tests ends here
[ -n "${1:-}" ] && exit $rc

# The install tree as a user starts it: the sample price lists and job in
# place (under the document root the prefix has), the program opening the
# sample job.
source tools/install-samples.sh
cd "$build/dist/Prog"
"$WINE" KaldenVELUNA.exe "$root\\Zakazky\\Ukazka.KVX" > "$out/program.log" 2>&1 &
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
