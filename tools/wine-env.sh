# Sourced by the test and start scripts (needs $build and $arch): a fresh Wine
# prefix under the build folder, an X server unless one is given, and one
# wineserver kept running. The caller traps wine_env_cleanup.
source "$(dirname "${BASH_SOURCE[0]}")/wine-vars.sh"

xvfb_pid=
if [ -z "${DISPLAY:-}" ] || [ "${ZELMORA_OWN_DISPLAY:-1}" = 1 ]; then
  for n in $(seq 90 140); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=:$n
    break
  done
  for _ in $(seq 50); do [ -e /tmp/.X11-unix/X${DISPLAY#:} ] && break; sleep 0.1; done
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
