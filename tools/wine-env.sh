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

# A run gets a fresh prefix; the start command keeps the one it finds when
# that one has the settings (ZELMORA_KEEP_PREFIX=1).
source "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
if [ "${ZELMORA_KEEP_PREFIX:-0}" = 1 ]; then wine_prefix_ready; else wine_prefix_ready fresh; fi
# One server for the whole run, with Wine's own services already started.
"$WINESERVER" -p </dev/null >/dev/null 2>&1 || true
"$WINE" wineboot </dev/null >/dev/null 2>&1 || true
