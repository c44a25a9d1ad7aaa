#!/usr/bin/env bash
# Installs what is missing, builds the install tree and starts the main
# program on the bundled sample data (under Xvfb when no display is given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
build=$PWD/build
arch=$(bash tools/arch.sh)
ZELMORA_OWN_DISPLAY=${DISPLAY:+0}
export ZELMORA_KEEP_PREFIX=1
source tools/wine-env.sh
trap wine_env_cleanup EXIT
echo "Install tree: $build/dist (program in Prog/, common folder Spolecne/)"
echo "Starting KaldenVELUNA on display $DISPLAY"
cd "$build/dist/Prog"
"$WINE" KaldenVELUNA.exe "$@"
