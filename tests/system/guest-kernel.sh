#!/usr/bin/env bash
# guest-kernel.sh [amd64|arm64]
# Prints the folder that holds Debian's own kernel for a system test's guest
# of that processor (amd64 by default).
# amd64: the uncompressed kernel (vmlinux, which QEMU boots without the
# decompression that takes most of a boot under emulation), the
# parallel-port modules and the USB modules on which the guest makes its own
# FTDI chip: the USB core, the dummy host and device controllers joined to
# each other, gadgetfs.
# arm64: the kernel's Image (uncompressed already), the driver of the virt
# board's power key (gpio_keys, which holds a line of its GPIO controller
# once loaded), and that processor's busybox, since the build machine's
# cannot run there.
# The package that linux-image-ARCH depends on is downloaded from Debian's
# archive and unpacked, never installed; both stay in the cache folder
# (VELMARA_GUEST_CACHE, by default ~/.cache/velmara-guest) between runs.
set -euo pipefail

architecture=${1:-amd64}
cache=${VELMARA_GUEST_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmara-guest}
case $architecture in
    amd64)
        modules=(drivers/parport/parport.ko drivers/parport/parport_pc.ko drivers/char/ppdev.ko
            drivers/char/lp.ko drivers/usb/common/usb-common.ko drivers/usb/core/usbcore.ko
            drivers/usb/gadget/udc/udc-core.ko drivers/usb/gadget/udc/dummy_hcd.ko
            drivers/usb/gadget/legacy/gadgetfs.ko)
        files=(vmlinux)
        ;;
    arm64)
        modules=(drivers/input/keyboard/gpio_keys.ko)
        files=(Image busybox)
        ;;
    *) echo "guest-kernel: no guest for $architecture" >&2; exit 2 ;;
esac

package=$(apt-cache depends "linux-image-$architecture:$architecture" | sed -n 's/^ *Depends: \(linux-image-[^ :]*\)\(:[a-z0-9]*\)\?$/\1/p' | head -n 1)
[ -n "$package" ] || { echo "guest-kernel: no kernel package behind linux-image-$architecture" >&2; exit 1; }
kernel=$cache/$package
unpacked_already() {
    for file in "${files[@]}"; do [ -f "$kernel/$file" ] || return 1; done
    for module in "${modules[@]}"; do [ -f "$kernel/$(basename "$module")" ] || return 1; done
}
if unpacked_already; then
    echo "$kernel"
    exit 0
fi

mkdir -p "$cache"
cd "$cache"
# download PACKAGE: its .deb of this architecture into the cache, once.
download() {
    ls "$1"_*_"$architecture".deb >/dev/null 2>&1 && return
    # A package list older than the archive names a version no longer there.
    if ! apt-get download "$1:$architecture" >&2; then
        as_root=()
        [ "$(id -u)" -eq 0 ] || as_root=(sudo)
        "${as_root[@]}" apt-get update >&2
        apt-get download "$1:$architecture" >&2
    fi
}
download "$package"

# Only the kernel and these modules are taken out of the package: the
# rest would be some 400 MB written to disk for nothing.
unpacked=$(mktemp -d "$cache/unpack.XXXXXX")
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --fsys-tarfile "$package"_*_"$architecture".deb |
    tar -x -C "$unpacked" --wildcards './boot/vmlinuz-*' "${modules[@]/#/./lib/modules/*/kernel/}"
release=$(ls "$unpacked/lib/modules")
mkdir -p "$unpacked/kernel"
for module in "${modules[@]}"; do
    cp "$unpacked/lib/modules/$release/kernel/$module" "$unpacked/kernel/"
done

boot=$unpacked/boot/vmlinuz-$release
if [ "$architecture" = arm64 ]; then
    # An arm64 Image says so at 38h: "ARM" and 64h.
    [ "$(od -An -c -j $((0x38)) -N 4 "$boot" | tr -d ' ')" = ARMd ] ||
        { echo "guest-kernel: no arm64 Image in $boot" >&2; exit 1; }
    cp "$boot" "$unpacked/kernel/Image"
    download busybox-static
    dpkg-deb --fsys-tarfile busybox-static_*_arm64.deb | tar -x -C "$unpacked" ./bin/busybox
    cp "$unpacked/bin/busybox" "$unpacked/kernel/busybox"
else
    # The bzImage's setup header says where its compressed payload, the ELF
    # vmlinux, lies: after the setup sectors, at payload_offset, for
    # payload_length bytes.
    number() { od -An -t u"$2" -j "$1" -N "$2" "$boot" | tr -d ' '; }
    setup_sectors=$(number $((0x1f1)) 1)
    [ "$setup_sectors" -ne 0 ] || setup_sectors=4
    payload_offset=$(number $((0x248)) 4)
    payload_length=$(number $((0x24c)) 4)
    start=$(((setup_sectors + 1) * 512 + payload_offset))
    payload() {
        dd if="$boot" iflag=skip_bytes,count_bytes skip="$start" count="$payload_length" bs=1M status=none
    }
    case $(od -An -t x1 -j "$start" -N 2 "$boot" | tr -d ' ') in
        fd37) payload | xz -dc --single-stream >"$unpacked/kernel/vmlinux" ;;
        1f8b) payload | gzip -dc >"$unpacked/kernel/vmlinux" ;;
        *) echo "guest-kernel: $boot: a compression this script does not know" >&2; exit 1 ;;
    esac
    [ "$(od -An -c -N 4 "$unpacked/kernel/vmlinux" | tr -d ' ')" = '177ELF' ] ||
        { echo "guest-kernel: no ELF kernel in $boot" >&2; exit 1; }
fi

rm -rf "$kernel"
mv "$unpacked/kernel" "$kernel"
echo "$kernel"
