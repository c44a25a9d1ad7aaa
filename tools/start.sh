#!/usr/bin/env bash
# Installs what building and running the program need (not the tests'
# tools), builds the install tree and starts the main program on the
# bundled sample data, on the caller's DISPLAY.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "start: $*"; }
say "installing what the build and the program need and is missing (tools/setup.sh run)"
bash tools/setup.sh run
say "building the install tree only: the three programs, the print engine, the packer, the help and the sample data"
say "(no tests; a first build takes about 5 to 20 minutes on two cores, longer on a busy machine, see README.md)"
BUILD_TARGETS=installtree bash tools/build.sh
build=$PWD/build
arch=$(bash tools/arch.sh)
say "install tree: $build/dist (program in Prog/, common folder Spolecne/ with the sample price lists)"
if [ -z "${DISPLAY:-}" ]; then
  say "no DISPLAY: the install tree is built; run again from a graphical session to see the program."
  exit 0
fi
ZELMORA_OWN_DISPLAY=0
export ZELMORA_KEEP_PREFIX=1
say "preparing the Wine prefix $build/wineprefix"
source tools/wine-env.sh
trap wine_env_cleanup EXIT
source tools/install-samples.sh
say "starting KaldenVELUNA on display $DISPLAY"
cd "$build/dist/Prog"
"$WINE" KaldenVELUNA.exe "$@"
