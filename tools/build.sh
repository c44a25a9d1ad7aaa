#!/usr/bin/env bash
# Configures and builds everything into build/ (the install tree is build/dist).
# BUILD_DIR names another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
arch=$(bash tools/arch.sh)
build=${BUILD_DIR:-build}
if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^ZELMORA_ARCH:STRING=$arch\$" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
if [ "$arch" != i686 ]; then
  echo "build: this machine cannot run 32-bit Wine; building the x86_64 variant to run the tests" >&2
fi
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw32.cmake -DZELMORA_ARCH="$arch" >/dev/null
# BUILD_TARGETS limits the build to some targets (a developer's quick loop).
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
