#!/usr/bin/env bash
# Bakes the Wine prefix the jobs reuse into the cached image (prefix.sh runs
# in the guest), unless the image has the current one: under emulation a
# fresh prefix takes ten minutes and more. The bake writes a copy of the
# image, which replaces it once the prefix is there: a failed bake leaves the
# image as it was, and the jobs then make their own prefix.
set -euo pipefail
source "$(dirname "$0")/common.sh"
img=$guest_cache/image
exec 9>"$guest_cache/lock"
flock 9
pkey=$(guest_prefix_key)
[ "$(cat "$img/prefix-key" 2>/dev/null)" = "$pkey" ] && exit 0
start=$SECONDS
echo "guest32: baking the Wine prefix into the image"
cp --sparse=always "$img/root.img" "$img/root.new"
rm -rf "$img/prefix"
if GUEST32_DISK=$img/root.new bash "$guest_dir/run.sh" "$img/prefix" tools/guest32/prefix.sh; then
  mv "$img/root.new" "$img/root.img"
  echo "$pkey" > "$img/prefix-key"
  echo "guest32: the Wine prefix baked after $((SECONDS - start)) s"
else
  rm -f "$img/root.new"
  echo "guest32: baking the Wine prefix failed ($img/prefix); jobs make their own" >&2
fi
