#!/usr/bin/env bash
# Makes the emulated i386 machine the delivered 32-bit programs run in: an
# i386 Debian 12 from Debian's packages (debootstrap, the mirror of this
# machine's own apt sources) with 32-bit Wine, kept in the cache folder
# (common.sh) so that later runs on this machine reuse it. Rebuilt when it is
# missing or what it is made of changed (the package list, these scripts).
# Takes about 25 minutes on two cores; quick when the image is there.
set -euo pipefail
source "$(dirname "$0")/common.sh"
mkdir -p "$guest_cache"
exec 9>"$guest_cache/lock"
flock 9
key=$(guest_key)
if [ "$(cat "$guest_cache/image/key" 2>/dev/null)" = "$key" ]; then
  exit 0
fi
need=()
command -v qemu-system-i386 >/dev/null || need+=(qemu-system-x86)
command -v debootstrap >/dev/null || need+=(debootstrap)
if [ ${#need[@]} -gt 0 ]; then
  echo "guest32: installing ${need[*]}"
  apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null
fi

# The mirror this machine's apt uses (deb822 sources first, then the one-line form).
mirror=$(awk '/^URIs:/ && $2 !~ /security/ {print $2; exit}' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" && $3 !~ /security/ {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
[ -n "$mirror" ] || { echo "guest32: no Debian mirror in this machine's apt sources" >&2; exit 1; }

work=$guest_cache/build
rm -rf "$work" "$guest_cache/image"
mkdir -p "$work"
cd "$work"
start=$SECONDS
include=$(grep -v '^#' "$guest_dir/packages" | paste -sd, -)
echo "guest32: building the i386 image from $mirror (stage 1: download and unpack)"
nice debootstrap --foreign --arch=i386 --variant=minbase --include="$include" \
  bookworm rootfs "$mirror" > debootstrap.log 2>&1 || { tail -20 debootstrap.log >&2; exit 1; }
rm -f rootfs/proc
mkdir rootfs/proc
# The kernel boots from outside (qemu -kernel): the guest need not install
# it, nor build an initramfs of its own (minutes under emulation).
archives=rootfs/var/cache/apt/archives
grep -vE '^(linux-image-.*|initramfs-tools.*|klibc-utils|busybox-static)$' <(tr ' ' '\n' < rootfs/debootstrap/base) \
  | paste -sd' ' - > base.new
mv base.new rootfs/debootstrap/base
mkdir kernel busybox
dpkg-deb -x "$(ls $archives/linux-image-[0-9]*-686_*_i386.deb | head -1)" kernel
dpkg-deb -x "$(ls $archives/busybox-static_*_i386.deb | head -1)" busybox
kver=$(ls kernel/lib/modules)
mkdir -p initrd/{bin,m,proc,sys,dev,newroot}
cp busybox/bin/busybox initrd/bin/
cp "$guest_dir/initrd-init" initrd/init
chmod +x initrd/init
: > initrd/modules
for m in $(grep -v '^#' "$guest_dir/modules"); do
  cp "kernel/lib/modules/$kver/kernel/$m" initrd/m/
  basename "$m" .ko >> initrd/modules
done
python3 "$guest_dir/mkinitrd.py" initrd initrd.gz
cp "kernel/boot/vmlinuz-$kver" vmlinuz
install -m 755 "$guest_dir/ci-init" rootfs/sbin/ci-init
mke2fs -q -t ext4 -L guest32 -d rootfs -F root.img 8G
rm -rf rootfs kernel busybox initrd
echo "guest32: stage 1 done after $((SECONDS - start)) s; stage 2 runs inside the guest"
mkdir -p nojob
guest_qemu 5400 "$work" "" -drive file=root.img,format=raw,if=virtio,cache=unsafe \
  -virtfs local,path="$work/nojob",mount_tag=job,security_model=none > stage2.log 2>&1 || true
grep -q "ci-init: image ready" stage2.log || { tail -40 stage2.log >&2; echo "guest32: stage 2 failed ($work/stage2.log)" >&2; exit 1; }
echo "$key" > key
rm -rf nojob
cd "$guest_cache"
mv build image
echo "guest32: image ready after $((SECONDS - start)) s ($guest_cache/image)"
