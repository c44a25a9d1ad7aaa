#!/usr/bin/env bash
# Runs one test program in a Wine prefix of its own, made from the test run's,
# after tools/install-samples.sh has done there what the start command's
# installation does for a user (the prefix is removed at the end).
# Usage: installed_samples.sh BUILD_DIR ARCH PROGRAM [ARGS...]
set -uo pipefail
build=$1 arch=$2
shift 2
tools=$(cd "$(dirname "$0")/../../tools" && pwd)
source "$tools/wine-vars.sh"
source "$tools/wine-prefix.sh"
shared_prefix=$WINEPREFIX
prefix=$(mktemp -d "$build/installed-prefix.XXXXXX") || exit 2
cleanup() {
  WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1
  rm -rf "$prefix"
}
trap cleanup EXIT
wine_prefix_copy "$shared_prefix" "$prefix" || { echo "installed_samples: the Wine prefix could not be copied" >&2; exit 2; }
export WINEPREFIX=$prefix
# A first start: the shared prefix may hold the profile of another test (its
# document root under the program's or the company's key), which the
# installation would keep.
company=$(sed -n '2{s/\r$//;p;q}' "$build/dist/Spolecne/QKT/Register.txt" 2>/dev/null || true)
for key in ZELMORA-VELUNA_CZ "${company:-ZELMORA}"; do
  "$WINE" reg delete "HKCU\\Software\\$key" /f >/dev/null 2>&1 || true
done
source "$tools/install-samples.sh" || { echo "installed_samples: tools/install-samples.sh failed" >&2; exit 2; }
"$tools/winerun" "$build" "$arch" "$@"
