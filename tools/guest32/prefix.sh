#!/usr/bin/env bash
# Inside the guest (image.sh runs it once per image): makes the Wine prefix
# the jobs reuse, as tools/wine-env.sh makes it for a test run (wineboot, the
# registry settings, the fonts), on the guest's own disk. Under emulation a
# fresh prefix takes ten minutes and more; a job that finds it takes seconds.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=/nonexistent arch=i686
export WINEPREFIX=/root/wineprefix ZELMORA_KEEP_PREFIX=0
start=$(cut -d' ' -f1 /proc/uptime)
source tools/wine-env.sh
wine_env_cleanup
"$WINESERVER" -w
sync
[ -f "$WINEPREFIX/system.reg" ] || { echo "guest32: no Wine prefix made" >&2; exit 1; }
echo "guest32: the Wine prefix made from $start s to $(cut -d' ' -f1 /proc/uptime) s"
