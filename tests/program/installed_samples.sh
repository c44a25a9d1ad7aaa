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
source "$tools/install-samples.sh" || { echo "installed_samples: tools/install-samples.sh failed" >&2; exit 2; }
"$tools/winerun" "$build" "$arch" "$@"
