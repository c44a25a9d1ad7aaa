#!/usr/bin/env bash
# Runs a job inside the emulated i386 machine (image.sh makes it first when
# needed). The clone is shared into the guest at its own path, so the build
# folders' test programs find what their paths name; OUT_DIR is shared at
# /job and gets the job's log (guest.log) and whatever the job writes there.
# The image itself stays as it is (qemu -snapshot).
#   run.sh OUT_DIR SCRIPT [ARGS...]   SCRIPT: a path inside the clone, run by bash
# Exits with the job's exit code (1 when the guest gave none).
set -euo pipefail
source "$(dirname "$0")/common.sh"
out=$(mkdir -p "$1" && cd "$1" && pwd)
shift
clone=$(cd "$guest_dir/../.." && pwd)
case $clone in *[[:space:]]*) echo "guest32: the clone's path must have no spaces" >&2; exit 1;; esac
bash "$guest_dir/image.sh"
rm -f "$out/rc" "$out/guest.log"
{
  echo "cd $(printf %q "$clone")"
  printf 'exec bash'; printf ' %q' "$@"; echo
} > "$out/job.sh"
start=$SECONDS
echo "guest32: running $* in the i386 guest"
guest_qemu "${GUEST32_TIMEOUT:-3600}" "$guest_cache/image" "quiet zsrc=$clone" -snapshot \
  -drive file="$guest_cache/image/root.img",format=raw,if=virtio,cache=unsafe \
  -virtfs local,path="$clone",mount_tag=src,security_model=none \
  -virtfs local,path="$out",mount_tag=job,security_model=none > "$out/console.log" 2>&1 || true
echo "guest32: the guest ran $((SECONDS - start)) s"
cat "$out/guest.log" 2>/dev/null || true
# The guest has no image converter: its screen pictures become PNGs here.
for f in "$out"/*.xwd; do
  [ -s "$f" ] && convert "xwd:$f" "${f%.xwd}.png" && rm -f "$f"
done
if [ ! -f "$out/rc" ]; then
  tail -30 "$out/console.log" >&2
  echo "guest32: the job gave no exit code (console: $out/console.log)" >&2
  exit 1
fi
exit "$(cat "$out/rc")"
