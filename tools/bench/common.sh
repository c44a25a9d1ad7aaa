# Sourced by the bench_*.sh scripts: strict mode, the tree's root as the
# working folder, $build and $arch, the installs, builds and runs of their
# programs, and cleanups that run in reverse order when the script ends
# however it ends (one EXIT trap for all of them).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
build=$(realpath -m "${BUILD_DIR:-build}")
arch=$(bash tools/arch.sh)
# The tests' tools too: the X server of bench_wine, xlrd of bench_xls.
bash tools/setup.sh test

bench_cleanups=()
bench_at_exit() { bench_cleanups+=("$1"); }
bench_exit() {
  local i
  for ((i = ${#bench_cleanups[@]} - 1; i >= 0; i--)); do eval "${bench_cleanups[i]}" || true; done
}
trap bench_exit EXIT

# Installs the named Debian packages (the references the tests do not need;
# as root), fetching apt's package lists first when they are too old to
# know them, as on a fresh machine.
bench_install() {
  [ $# -gt 0 ] || return 0
  echo "$(basename "$0" .sh): installing $*" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -q "$@" >/dev/null 2>&1 || { apt-get update -q >/dev/null && apt-get install -y -q "$@" >/dev/null; }
}

# Runs a program under Wine (tools/winerun): its output without carriage
# returns and without the revision marker the library writes before main.
bench_run() { tools/winerun "$build" "$arch" "$@" | tr -d '\r' | sed "s/ZELMORA_CD_REVISION_ID:''//g"; }

# Builds the named targets, quietly.
bench_build() { BUILD_TARGETS="$*" bash tools/build.sh >/dev/null; }

# A fresh Wine prefix, an X server and one wineserver, ended at exit.
bench_wine() {
  source tools/wine-env.sh
  bench_at_exit wine_env_cleanup
}

# $work: a temporary folder, removed at exit.
bench_work() {
  work=$(mktemp -d)
  bench_at_exit 'rm -rf "$work"'
}

# A Linux path as the program sees it under Wine.
win_path() { echo "Z:${1//\//\\}"; }
