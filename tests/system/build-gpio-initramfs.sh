#!/usr/bin/env bash
# build-gpio-initramfs.sh KERNEL_FOLDER INIT ROWS OUTPUT PROGRAM...
# Writes the uncompressed initramfs (cpio) of the arm64 GPIO guest: the arm64
# busybox and modules of KERNEL_FOLDER (guest-kernel.sh arm64), INIT as
# /init, ROWS as /rows, and the arm64 PROGRAMs in /bin with the shared
# libraries they load, which Debian's arm64 packages (multiarch) put on the
# build machine.
set -euo pipefail

kernel=$1 init=$2 rows=$3 output=$4
shift 4
# shellcheck source=tests/system/initramfs.sh
source "$(dirname "$0")/initramfs.sh"
initramfs_start "$kernel/busybox" qemu-aarch64-static
cp "$kernel"/*.ko "$root/modules/"
cp "$init" "$root/init"
chmod 755 "$root/init"
cp "$rows" "$root/rows"
for program in "$@"; do aarch64-linux-gnu-strip -o "$root/bin/$(basename "$program")" "$program"; done
# The arm64 loader, run by QEMU's user emulation, names what it would load.
initramfs_libraries "qemu-aarch64-static /lib/ld-linux-aarch64.so.1 --list" "$@"
initramfs_users
initramfs_pack "$output"
