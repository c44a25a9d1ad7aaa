#!/bin/sh
# mount DIR: a fresh 64 kB tmpfs at DIR (only as root; otherwise nothing).
# unmount DIR: takes it away again when it is there.
set -u
dir=$2
case $1 in
  mount)
    mkdir -p "$dir"
    if mountpoint -q "$dir"; then umount "$dir"; fi
    if [ "$(id -u)" -ne 0 ]; then
      echo "fulldisk: not root, no small disk at $dir"
      exit 0
    fi
    mount -t tmpfs -o size=64k,mode=1777 tmpfs "$dir" || echo "fulldisk: mount refused, no small disk at $dir"
    ;;
  unmount)
    if mountpoint -q "$dir"; then umount "$dir"; fi
    ;;
esac
exit 0
