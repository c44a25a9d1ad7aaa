#!/usr/bin/env bash
# Installs what is missing (the build's, the program's and the tests' tools),
# builds, and runs every test under Wine.
# Arguments go to ctest (for example -R idstream); BUILD_DIR and
# BUILD_TARGETS as for tools/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh test
bash tools/build.sh
build=$PWD/${BUILD_DIR:-build}
arch=$(bash tools/arch.sh)
# No test sees a print spooler of the machine: Wine takes its printers from
# CUPS, and the tests that print start one of their own (tools/spooler.sh).
export CUPS_SERVER=/dev/null/no-spooler
source tools/wine-env.sh
trap wine_env_cleanup EXIT
rc=0
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)" --timeout 300 "$@" || rc=$?
# What "passed" covers, for a reader of the log.
echo "test: the tests ran the $arch build of the programs ($build)."
if [ "$arch" != i686 ]; then
  echo "test: the delivered 32-bit (i686) programs were not run: this machine cannot run 32-bit Wine;"
  echo "test: CI (.ci/run) runs them in an emulated i386 machine (tools/guest32)."
fi
exit $rc
