#!/usr/bin/env bash
# Installs what is missing on a Debian 12 machine (as root), in two modes:
#   setup.sh run    what building the install tree and running the program
#                   need (tools/start.sh)
#   setup.sh test   that and what only the tests and CI use (tools/test.sh,
#                   .ci/run); the default
# Quick when everything is there already.
set -euo pipefail

mode=${1:-test}
case $mode in
  run | test) ;;
  *) echo "usage: setup.sh [run|test]" >&2; exit 2 ;;
esac

# The groups, each saying who uses it. The benchmarks install their own
# references (tools/bench).
build=(
  # the cross compilers and the build; GoogleTest's sources, since the
  # configure step reads them for every build (cmake/testing.cmake)
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  cmake make python3 googletest libz-mingw-w64-dev
  # the compiler cache that a second build on the same machine reuses (tools/build.sh)
  ccache
  # fp-utils brings chmcmd, which compiles the help files (make_help.py)
  fp-utils
  # the print engine's font metrics, generated at build time (platform/qir)
  fonts-liberation
)
run=(
  # Wine with its fonts and the Czech locale: the build's own steps run
  # programs under it (the sample data), and so does the start command
  wine wine32:i386 wine64 fonts-wine locales
  # the X extensions 32-bit Wine's display driver loads as it runs (only
  # recommended by it; the 64-bit ones come with the rest)
  libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386 libxinerama1:i386 libxcomposite1:i386 libxfixes3:i386 libxxf86vm1:i386
)
test=(
  # the virtual screen the tests draw on
  xvfb
  # the fonts the print engine's output is compared with (tests/qir)
  fonts-urw-base35
  # the Linux-side checks of the written files: 7z archives, PDF (poppler,
  # qpdf, ghostscript), workbooks (xlrd, LibreOffice Calc) and RTF (Writer)
  p7zip-full poppler-utils qpdf ghostscript python3-xlrd libreoffice-calc-nogui libreoffice-writer-nogui
  # the print spooler of the printing tests (tools/spooler.sh)
  cups printer-driver-cups-pdf libcups2:i386
  # the 32-bit guest's screen pictures become PNGs here (tools/guest32/run.sh)
  imagemagick
)

packages=("${build[@]}" "${run[@]}")
[ "$mode" = test ] && packages+=("${test[@]}")
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  dpkg --add-architecture i386
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine takes the Czech settings from LC_ALL=cs_CZ.UTF-8; without that locale
# on the Linux side it cannot turn file names with Czech letters into Linux
# names, and such files cannot be made.
if ! locale -a 2>/dev/null | grep -qix 'cs_CZ.utf8'; then
  echo "setup: generating the locale cs_CZ.UTF-8"
  sed -i 's/^# *cs_CZ.UTF-8 UTF-8/cs_CZ.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^cs_CZ.UTF-8 UTF-8' /etc/locale.gen || echo 'cs_CZ.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
