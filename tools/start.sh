#!/usr/bin/env bash
# Installs what is missing, builds the install tree and starts the main
# program on the bundled sample data, on the caller's DISPLAY.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
build=$PWD/build
arch=$(bash tools/arch.sh)
echo "Install tree: $build/dist (program in Prog/, common folder Spolecne/ with the sample price lists)"
if [ -z "${DISPLAY:-}" ]; then
  echo "No DISPLAY: the install tree is built; run again from a graphical session to see the program."
  exit 0
fi
ZELMORA_OWN_DISPLAY=0
export ZELMORA_KEEP_PREFIX=1
source tools/wine-env.sh
trap wine_env_cleanup EXIT
source tools/install-samples.sh
echo "Starting KaldenVELUNA on display $DISPLAY"
cd "$build/dist/Prog"
"$WINE" KaldenVELUNA.exe "$@"
