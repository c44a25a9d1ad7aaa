#!/usr/bin/env bash
# Configures and builds everything into build/ (the install tree is build/dist).
# BUILD_DIR names another build folder; BUILD_CMAKE_ARGS adds configure options.
set -euo pipefail
cd "$(dirname "$0")/.."
arch=$(bash tools/arch.sh)
build=${BUILD_DIR:-build}
if [ -f "$build/CMakeCache.txt" ] && ! grep -q "^ZELMORA_ARCH:STRING=$arch\$" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
if [ "$arch" != i686 ] && [ -z "${ZELMORA_ARCH:-}" ]; then
  echo "build: this machine cannot run 32-bit Wine; building the x86_64 variant to run the tests" >&2
fi
# The 32-bit build on a machine that cannot run 32-bit Wine: the 64-bit
# build's programs write the data the build makes with its own programs.
run_build=
if [ "$arch" = i686 ] && [ "$(ZELMORA_ARCH= bash tools/arch.sh)" != i686 ]; then
  run_build=build
  [ "$build" = build ] && run_build=build-x86_64
  ZELMORA_ARCH=x86_64 BUILD_DIR=$run_build BUILD_TARGETS="velunasample velunasamplejob" bash tools/build.sh
  run_build=$PWD/$run_build
fi
# A compiler cache, where the machine has one, lets a second checkout or a
# later run reuse what an earlier build compiled (the paths are made relative
# to the checkout, the precompiled header is accepted as its own input).
if command -v ccache >/dev/null && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
fi
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw32.cmake -DZELMORA_ARCH="$arch" \
  -DZELMORA_RUN_BUILD="$run_build" ${BUILD_CMAKE_ARGS:-} >/dev/null
# BUILD_TARGETS limits the build to some targets (a developer's quick loop).
targets=()
for t in ${BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
