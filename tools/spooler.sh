#!/usr/bin/env bash
# Runs one Windows test program with a print spooler of its own: a CUPS
# scheduler (configuration, spool and a socket in a folder of its own) with
# one queue "PDF" on the cups-pdf back end, seen by Wine through CUPS_SERVER,
# in a Wine prefix of its own (Wine takes its printers from CUPS only when no
# other process of the prefix holds its printer list, so the shared prefix of
# the test run could hand the program another list). When the program ends
# and the queue is empty, the PDF files of its jobs go to OUT_DIR in job
# order (job1.pdf, job2.pdf, ...); the program finds OUT_DIR in
# SPOOLER_OUT_DIR for files of its own. Everything is stopped and removed at the
# end, also when the program fails. Needs root: cups-pdf runs as root and
# reads its settings from /etc/cups.
# Usage: spooler.sh BUILD_DIR ARCH OUT_DIR PROGRAM [ARGS...]
set -uo pipefail
build=$1 arch=$2 out=$3
shift 3
tools=$(cd "$(dirname "$0")" && pwd)
source "$tools/wine-vars.sh"
source "$tools/wine-prefix.sh"
shared_prefix=$WINEPREFIX
queue=PDF
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
export LC_ALL=C

fail() {
  echo "spooler: $*" >&2
  exit 2
}

for need in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/bin/lpstat /usr/lib/cups/backend/cups-pdf "$ppd"; do
  [ -e "$need" ] || fail "$need is missing (tools/setup.sh installs cups and printer-driver-cups-pdf)"
done
# 32-bit Wine sees the queues only through the 32-bit CUPS client library.
if [ "$arch" = i686 ] && [ ! -e /usr/lib/i386-linux-gnu/libcups.so.2 ]; then
  fail "32-bit Wine needs libcups2:i386 to see the spooler (tools/setup.sh installs it)"
fi
[ "$(id -u)" = 0 ] || fail "needs root: the cups-pdf back end runs only as root"
[ -d "$shared_prefix" ] || fail "no Wine prefix at $shared_prefix (run through tools/test.sh)"

# What spoolers left that were killed before they could clean up (a run
# that timed out): their folder names the script that ran them and the
# Wine prefix they made.
for conf in /etc/cups/cups-pdf-zspool.*.conf; do
  [ -e "$conf" ] || continue
  old=/tmp/$(basename "$conf" .conf | sed 's/^cups-pdf-//')
  owner=$(cat "$old/owner" 2>/dev/null)
  [ -n "$owner" ] && kill -0 "${owner%% *}" 2>/dev/null && continue
  [ -n "$owner" ] && rm -rf "${owner#* }"
  rm -rf "$old" "$conf"
done

# The socket's path must stay short (108 bytes): the folder is in /tmp.
dir=$(mktemp -d /tmp/zspool.XXXXXX) || fail "no temporary folder"
tag=$(basename "$dir")
cupspdf_conf=/etc/cups/cups-pdf-$tag.conf
prefix=$build/spooler-prefix.${tag#zspool.}
cupsd_pid=
export CUPS_SERVER=$dir/sock

cleanup() {
  WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null
    for _ in $(seq 100); do kill -0 "$cupsd_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$cupsd_pid" 2>/dev/null
  fi
  rm -f "$cupspdf_conf"
  rm -rf "$dir" "$prefix"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

show_log() {
  echo "spooler: the scheduler's log:" >&2
  grep -v '^D' "$dir/log/error_log" 2>/dev/null | tail -40 >&2
}

chmod 755 "$dir"
echo "$$ $prefix" >"$dir/owner"
mkdir -p "$dir"/{spool,cache,state,log,pdf,pdfspool} "$dir/tmp"
chmod 1777 "$dir/tmp"
cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
User lp
Group lp
SystemGroup root
FileDevice No
EOF
cat >"$dir/cupsd.conf" <<EOF
Listen $dir/sock
LogLevel info
MaxLogSize 0
Browsing No
WebInterface No
ErrorPolicy abort-job
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
# cups-pdf finds its settings by the queue's address: cups-pdf:/<tag>.
cat >"$cupspdf_conf" <<EOF
Out $dir/pdf
AnonDirName $dir/pdf
Spool $dir/pdfspool
Log $dir/log
Label 2
Grp root
EOF

/usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >"$dir/log/cupsd.out" 2>&1 &
cupsd_pid=$!
for _ in $(seq 300); do
  lpstat -r 2>/dev/null | grep -q 'is running' && break
  kill -0 "$cupsd_pid" 2>/dev/null || break
  sleep 0.1
done
lpstat -r 2>/dev/null | grep -q 'is running' || { cat "$dir/log/cupsd.out" >&2; show_log; fail "the scheduler did not start"; }
lpadmin -p "$queue" -E -v "cups-pdf:/$tag" -P "$ppd" 2>/dev/null && lpadmin -d "$queue" ||
  { show_log; fail "the queue $queue could not be made"; }

# The shared prefix copied (the printer's description and spool files are
# all Wine adds there).
wine_prefix_copy "$shared_prefix" "$prefix" || fail "the Wine prefix could not be copied"

rm -rf "$out"
mkdir -p "$out"
SPOOLER_OUT_DIR=$out WINEPREFIX=$prefix "$tools/winerun" "$build" "$arch" "$@"
rc=$?

# The jobs end in the back end after the program; a job that never ends
# is a failure of its own.
drained=0
for _ in $(seq 1200); do
  if [ -z "$(lpstat -W not-completed -o "$queue" 2>/dev/null)" ]; then drained=1; break; fi
  sleep 0.1
done
n=0
while IFS= read -r pdf; do
  n=$((n + 1))
  cp "$dir/pdf/$pdf" "$out/job$n.pdf"
done < <(ls "$dir/pdf" | sed -n 's/^.*job_\([0-9]*\)\.pdf$/\1 &/p' | sort -n | cut -d' ' -f2-)
echo "spooler: $n PDF file(s) from the queue $queue in $out"
if [ "$drained" != 1 ]; then
  lpstat -W not-completed -o "$queue" >&2
  show_log
  fail "jobs still in the queue"
fi
grep -q '^E' "$dir/log/error_log" 2>/dev/null && show_log
exit $rc
