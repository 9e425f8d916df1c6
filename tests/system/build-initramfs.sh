#!/usr/bin/env bash
# build-initramfs.sh KERNEL_FOLDER PROGRAM INIT ROWS OUTPUT [FURTHER_PROGRAM...]
# Writes an uncompressed initramfs (cpio) with busybox, the kernel's modules
# (/modules/usb.order: the USB ones in an order that loads each after those
# it depends on), the program with the shared libraries it and Qt's
# offscreen platform plugin load, INIT as /init and ROWS as /rows, and any
# further programs in /bin, with the shared libraries they load; and a
# python3 with the standard library's modules that the trigger example
# loads, the project's module and the example in /usr/lib/velmara.
set -euo pipefail

kernel=$1 program=$2 init=$3 rows=$4 output=$5
shift 5
# shellcheck source=tests/system/initramfs.sh
source "$(dirname "$0")/initramfs.sh"
initramfs_start /bin/busybox
cp "$kernel"/*.ko "$root/modules/"
# What modinfo -F depends reads: the module's .modinfo section. Through a
# file of its own, not /dev/stdout: an objcopy or strip of an ELF file to a
# pipe fails and removes the name it wrote to, and where /dev/stdout has
# gone so, objcopy makes a plain file of that name and the pipe reads
# nothing, which loaded the modules without those they depend on.
modinfo=$(mktemp)
depends() {
    objcopy -O binary --only-section=.modinfo "$root/modules/$1.ko" "$modinfo"
    tr '\0' '\n' <"$modinfo" | sed -n 's/^depends=//p' | tr ',' ' '
}
ordered=" "
load_after_depends() {
    case $ordered in *" $1 "*) return ;; esac
    [ -f "$root/modules/$1.ko" ] || { echo "build-initramfs: module $1 is missing from $kernel" >&2; exit 1; }
    for needed in $(depends "$1"); do load_after_depends "$needed"; done
    ordered="$ordered$1 "
}
for module in dummy_hcd gadgetfs; do load_after_depends $module; done
echo $ordered | tr ' ' '\n' >"$root/modules/usb.order"
rm "$modinfo"
# coreutils' env, for its --default-signal (see guest-init.sh).
mkdir -p "$root/usr/bin"
cp /usr/bin/env "$root/usr/bin/env"
# Without its debugging information, a fifth of the image.
strip -o "$root/bin/velmara" "$program"
cp "$init" "$root/init"
chmod 755 "$root/init"
cp "$rows" "$root/rows"
for extra in "$@"; do cp "$extra" "$root/bin/"; done

# The example's modules, as its --help loads them (its options' help and
# errors load the most); the interpreter finds the standard library by
# os.py, which it otherwise reads frozen.
source=$(cd "$(dirname "$0")/../.." && pwd)
python=/usr/bin/python3.11
mkdir -p "$root/usr/lib/velmara"
cp "$source/python/velmara.py" "$source/examples/triggers.py" "$root/usr/lib/velmara/"
cp "$python" "$root/usr/bin/python3"
python_files=$(env -i PYTHONPATH="$source/python" "$python" -S -B -X importtime "$source/examples/triggers.py" --help 2>&1 >/dev/null |
    awk -F'|' 'NR > 1 { gsub(/ /, "", $3); print $3 }' |
    "$python" -S -I -c '
import importlib.util, os, sys
print(os.__file__)
for name in sys.stdin.read().split():
    found = importlib.util.find_spec(name)
    if found is not None and found.origin.startswith("/usr/lib/python3.11/"):
        print(found.origin)')
for file in $python_files; do
    mkdir -p "$root$(dirname "$file")"
    cp "$file" "$root$file"
done

plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
mkdir -p "$root$plugins/platforms"
cp "$plugins/platforms/libqoffscreen.so" "$root$plugins/platforms/"
# A further program built static (the per-byte benchmark's) loads none.
dynamic=()
for extra in "$@"; do ldd "$extra" >/dev/null 2>&1 && dynamic+=("$extra"); done
initramfs_libraries ldd "$program" "$plugins/platforms/libqoffscreen.so" /usr/bin/env "$python" \
    $(printf '%s\n' $python_files | grep '\.so$') ${dynamic[@]+"${dynamic[@]}"}
# The window's font, so that its layout is the one it is drawn for.
mkdir -p "$root/usr/share/fonts" "$root/etc/fonts"
cp /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf "$root/usr/share/fonts/"
cat >"$root/etc/fonts/fonts.conf" <<'FONTS'
<?xml version="1.0"?>
<fontconfig><dir>/usr/share/fonts</dir><cachedir>/tmp/fontconfig</cachedir></fontconfig>
FONTS

initramfs_users
initramfs_pack "$output"
