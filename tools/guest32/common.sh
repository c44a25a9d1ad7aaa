# Sourced by the guest scripts: where the image is cached and how qemu runs.
# GUEST32_CACHE moves the cache; GUEST32_CPUS and GUEST32_MEM (MiB) size the
# emulated machine.
guest_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
guest_cache=${GUEST32_CACHE:-/var/cache/zelmora-guest32}
# What the image is made of: a change to any of these rebuilds it.
guest_key() {
  cat "$guest_dir"/{packages,modules,ci-init,initrd-init,mkinitrd.py,image.sh} | sha256sum | cut -c1-16
}
# Software emulation (the machine has no KVM). SMAP off: with it QEMU's TCG
# faults on the user-mode iret 32-bit Wine uses to restore a thread context,
# and every Wine process oopses the guest kernel.
guest_qemu() {  # TIMEOUT_S IMAGE_DIR EXTRA_CMDLINE QEMU_ARGS...
  local limit=$1 img=$2 cmdline=$3; shift 3
  timeout "$limit" nice qemu-system-i386 -machine pc -cpu max,-smap -smp "${GUEST32_CPUS:-2}" -m "${GUEST32_MEM:-3072}" \
    -nographic -no-reboot -nic none \
    -kernel "$img/vmlinuz" -initrd "$img/initrd.gz" \
    -append "console=ttyS0 panic=-1 $cmdline" "$@" </dev/null
}
