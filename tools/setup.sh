#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine (as root).
# Quick when everything is there already.
set -euo pipefail

packages=(g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev
          g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
          wine wine32:i386 wine64 xvfb xauth cmake make python3 googletest fonts-wine
          x11-apps imagemagick p7zip-full libz-mingw-w64-dev locales
          fonts-liberation fonts-urw-base35
          poppler-utils qpdf python3-xlrd python3-xlwt libreoffice-calc-nogui
          ghostscript libreoffice-writer-nogui fp-utils
          cups printer-driver-cups-pdf)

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
