# Sourced after tools/wine-vars.sh: wine_prefix_ready makes $WINEPREFIX with
# the settings every run needs, unless a prefix made here already holds them.
# Build steps (tools/winerun), tests and the start command all come through
# it, so whichever runs first makes the prefix the others keep. A lock keeps
# two build steps from making it at once.
wine_prefix_marker() { echo "$WINEPREFIX/zelmora-settings"; }

wine_prefix_make() {
  # A server an earlier step left on this prefix (a build step's program)
  # would still write its registry into the folder being removed.
  if [ -d "$WINEPREFIX" ]; then
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
  fi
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
  # Marlett draws the caption buttons.
  local wine_fonts=/usr/share/wine/fonts
  if [ -f "$wine_fonts/symbol.ttf" ]; then
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    python3 "$(dirname "${BASH_SOURCE[0]}")/symbolcmap.py" "$wine_fonts/symbol.ttf" \
      "$WINEPREFIX/drive_c/windows/Fonts/symbol.ttf" || true
    cp "$wine_fonts/marlett.ttf" "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
  touch "$(wine_prefix_marker)"
}

# wine_prefix_ready [fresh]: with "fresh" the prefix is made anew in any case.
wine_prefix_ready() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ "${1:-}" = fresh ] || [ ! -f "$(wine_prefix_marker)" ]; then wine_prefix_make; fi
  ) 9>"$WINEPREFIX.lock"
}

# wine_prefix_copy FROM TO: a prefix of its own made from FROM, its files
# linked: Wine adds only files there, except the registry and the .ini files,
# which are copied, and the users' and the machine's data folders, copied whole.
wine_prefix_copy() {
  local from=$1 to=$2 f d
  mkdir -p "$to" || return 1
  cp -al "$from/." "$to/" 2>/dev/null || cp -a "$from/." "$to/" || return 1
  for f in "$to"/*.reg "$to"/drive_c/windows/*.ini; do
    [ -f "$f" ] && { cp --remove-destination "$from/${f#"$to/"}" "$f" || return 1; }
  done
  for d in drive_c/users drive_c/ProgramData; do
    [ -d "$to/$d" ] && { rm -rf "${to:?}/$d" && cp -a "$from/$d" "$to/$d" || return 1; }
  done
  return 0
}
