#!/bin/sh
# mount DIR: a fresh 64 kB tmpfs at DIR and a read-only one at DIR-ro, a
# folder that nobody may write to, root included (only as root; otherwise
# nothing).
# unmount DIR: takes them away again when they are there.
set -u
dir=$2
case $1 in
  mount)
    mkdir -p "$dir" "$dir-ro"
    if mountpoint -q "$dir"; then umount "$dir"; fi
    if mountpoint -q "$dir-ro"; then umount "$dir-ro"; fi
    if [ "$(id -u)" -ne 0 ]; then
      echo "fulldisk: not root, no small disk at $dir"
      exit 0
    fi
    mount -t tmpfs -o size=64k,mode=1777 tmpfs "$dir" || echo "fulldisk: mount refused, no small disk at $dir"
    mount -t tmpfs -o size=64k,ro tmpfs "$dir-ro" || echo "fulldisk: mount refused, no read-only disk at $dir-ro"
    ;;
  unmount)
    if mountpoint -q "$dir"; then umount "$dir"; fi
    if mountpoint -q "$dir-ro"; then umount "$dir-ro"; fi
    ;;
esac
exit 0
