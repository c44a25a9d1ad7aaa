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

# A run gets a fresh prefix; the start command keeps the one it finds when
# that one has the settings (ZELMORA_KEEP_PREFIX=1).
source "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
if [ "${ZELMORA_KEEP_PREFIX:-0}" = 1 ]; then wine_prefix_ready; else wine_prefix_ready fresh; fi
# One server for the whole run, with Wine's own services already started.
"$WINESERVER" -p </dev/null >/dev/null 2>&1 || true
"$WINE" wineboot </dev/null >/dev/null 2>&1 || true
