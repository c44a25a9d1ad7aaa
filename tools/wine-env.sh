# Sourced by the test and start scripts (needs $build and $arch): a fresh Wine
# prefix under the build folder, an X server unless one is given, and one
# wineserver kept running. The caller traps wine_env_cleanup.
source "$(dirname "${BASH_SOURCE[0]}")/wine-vars.sh"

xvfb_pid=
if [ -z "${DISPLAY:-}" ] || [ "${ZELMORA_OWN_DISPLAY:-1}" = 1 ]; then
  # Xvfb takes a free display number itself and writes it once it is ready:
  # two runs that start at once (a number picked by looking for a free lock
  # file) would share one server, which the first run to end takes away.
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 600); do [ -s "$display_file" ] && break; sleep 0.1; done
  display_number=$(tr -dc 0-9 <"$display_file")
  rm -f "$display_file"
  if [ -z "$display_number" ]; then
    echo "wine-env: the X server did not start" >&2
    return 1 2>/dev/null || exit 1
  fi
  export DISPLAY=:$display_number
fi

wine_env_cleanup() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" >/dev/null 2>&1 || true
}

if [ "${ZELMORA_KEEP_PREFIX:-0}" != 1 ] || [ ! -d "$WINEPREFIX" ]; then
  rm -rf "$WINEPREFIX"
  "$WINE" wineboot -i >/dev/null 2>&1 || true
  "$WINESERVER" -w || true
  # A crashing program must end, not wait on Wine's crash dialog.
  "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
  # No window manager runs: unmanaged windows hide at once instead of after a wait.
  "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
  "$WINESERVER" -w || true
  # Mark-up text draws Greek letters in "Symbol"; wine64 here does not load
  # Wine's own font folder, and Debian's Symbol lacks the symbol character map.
  wine_fonts=/usr/share/wine/fonts
  if [ -f "$wine_fonts/symbol.ttf" ]; then
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    python3 "$(dirname "${BASH_SOURCE[0]}")/symbolcmap.py" "$wine_fonts/symbol.ttf" \
      "$WINEPREFIX/drive_c/windows/Fonts/symbol.ttf" || true
    cp "$wine_fonts/marlett.ttf" "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
fi
# One server for the whole run, with Wine's own services already started.
"$WINESERVER" -p </dev/null >/dev/null 2>&1 || true
"$WINE" wineboot </dev/null >/dev/null 2>&1 || true
