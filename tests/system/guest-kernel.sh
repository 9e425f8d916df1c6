#!/usr/bin/env bash
# Prints the folder that holds Debian's own kernel for the system test: the
# uncompressed kernel (vmlinux, which QEMU boots without the decompression
# that takes most of a boot under emulation), the parallel-port modules and
# the USB modules on which the guest makes its own FTDI chip: the USB core,
# the dummy host and device controllers joined to each other, gadgetfs.
# The package that linux-image-amd64 depends on is downloaded from Debian's
# archive and unpacked, never installed; both stay in the cache folder
# (VELMARA_GUEST_CACHE, by default ~/.cache/velmara-guest) between runs.
set -euo pipefail

cache=${VELMARA_GUEST_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmara-guest}
modules=(drivers/parport/parport.ko drivers/parport/parport_pc.ko drivers/char/ppdev.ko
    drivers/char/lp.ko drivers/usb/common/usb-common.ko drivers/usb/core/usbcore.ko
    drivers/usb/gadget/udc/udc-core.ko drivers/usb/gadget/udc/dummy_hcd.ko drivers/usb/gadget/legacy/gadgetfs.ko)

package=$(apt-cache depends linux-image-amd64 | sed -n 's/^ *Depends: \(linux-image-[^ ]*\)$/\1/p' | head -n 1)
[ -n "$package" ] || { echo "guest-kernel: no kernel package behind linux-image-amd64" >&2; exit 1; }
kernel=$cache/$package
unpacked_already() {
    [ -f "$kernel/vmlinux" ] || return 1
    for module in "${modules[@]}"; do [ -f "$kernel/$(basename "$module")" ] || return 1; done
}
if unpacked_already; then
    echo "$kernel"
    exit 0
fi

mkdir -p "$cache"
cd "$cache"
if ! ls "$package"_*.deb >/dev/null 2>&1; then
    # A package list older than the archive names a version no longer there.
    if ! apt-get download "$package" >&2; then
        as_root=()
        [ "$(id -u)" -eq 0 ] || as_root=(sudo)
        "${as_root[@]}" apt-get update >&2
        apt-get download "$package" >&2
    fi
fi

# Only the kernel and these modules are taken out of the package: the
# rest would be some 400 MB written to disk for nothing.
unpacked=$(mktemp -d "$cache/unpack.XXXXXX")
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --fsys-tarfile "$package"_*.deb |
    tar -x -C "$unpacked" --wildcards './boot/vmlinuz-*' "${modules[@]/#/./lib/modules/*/kernel/}"
release=$(ls "$unpacked/lib/modules")
mkdir -p "$unpacked/kernel"
for module in "${modules[@]}"; do
    cp "$unpacked/lib/modules/$release/kernel/$module" "$unpacked/kernel/"
done

# The bzImage's setup header says where its compressed payload, the ELF
# vmlinux, lies: after the setup sectors, at payload_offset, for
# payload_length bytes.
bzimage=$unpacked/boot/vmlinuz-$release
number() { od -An -t u"$2" -j "$1" -N "$2" "$bzimage" | tr -d ' '; }
setup_sectors=$(number $((0x1f1)) 1)
[ "$setup_sectors" -ne 0 ] || setup_sectors=4
payload_offset=$(number $((0x248)) 4)
payload_length=$(number $((0x24c)) 4)
start=$(((setup_sectors + 1) * 512 + payload_offset))
payload() {
    dd if="$bzimage" iflag=skip_bytes,count_bytes skip="$start" count="$payload_length" bs=1M status=none
}
case $(od -An -t x1 -j "$start" -N 2 "$bzimage" | tr -d ' ') in
    fd37) payload | xz -dc --single-stream >"$unpacked/kernel/vmlinux" ;;
    1f8b) payload | gzip -dc >"$unpacked/kernel/vmlinux" ;;
    *) echo "guest-kernel: $bzimage: a compression this script does not know" >&2; exit 1 ;;
esac
[ "$(od -An -c -N 4 "$unpacked/kernel/vmlinux" | tr -d ' ')" = '177ELF' ] ||
    { echo "guest-kernel: no ELF kernel in $bzimage" >&2; exit 1; }

rm -rf "$kernel"
mv "$unpacked/kernel" "$kernel"
echo "$kernel"
