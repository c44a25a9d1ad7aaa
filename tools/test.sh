#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Wine.
# Arguments go to ctest (for example -R idstream); BUILD_DIR and
# BUILD_TARGETS as for tools/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/build.sh
build=$PWD/${BUILD_DIR:-build}
arch=$(bash tools/arch.sh)
source tools/wine-env.sh
trap wine_env_cleanup EXIT
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" --timeout 300 "$@"
