# shellcheck shell=bash
# Sourced by the builders of the system tests' initramfs images: what every
# guest has, whatever its processor.

# initramfs_start BUSYBOX [RUNNER...]: a new root folder, $root (removed at
# exit), with BUSYBOX and a link for each of its applets, as RUNNER (QEMU's
# user emulation for another processor's) lists them, and what every /init
# sources first, /etc/guest-start.sh.
initramfs_start() {
    local busybox=$1 applet
    shift
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    chmod 755 "$root"
    mkdir -p "$root"/{bin,sbin,etc,proc,sys,dev,tmp,root,modules,home}
    cp "$busybox" "$root/bin/busybox"
    for applet in $("$@" "$root/bin/busybox" --list | grep -vx busybox); do ln -s busybox "$root/bin/$applet"; done
    cp "$(dirname "${BASH_SOURCE[0]}")/guest-start.sh" "$root/etc/guest-start.sh"
}

# initramfs_libraries LISTER FILE...: every shared library that the FILEs
# load, under the path the dynamic loader looks for it at, as LISTER (ldd,
# or another processor's loader with --list) names them. Every FILE must
# load some: a static program makes LISTER fail, and this with it.
initramfs_libraries() {
    local lister=$1 library libraries
    shift
    libraries=$(for file in "$@"; do $lister "$file" || exit 1; done |
        awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// && $2 ~ /^\(/ { print $1 }' | sort -u)
    for library in $libraries; do
        mkdir -p "$root$(dirname "$library")"
        cp -L "$library" "$root$library"
    done
}

# initramfs_users: root; player, in group lp; outsider, in no group but
# its own.
initramfs_users() {
    cat >"$root/etc/passwd" <<'PASSWD'
root:x:0:0:root:/root:/bin/sh
player:x:1000:1000:in group lp:/home/player:/bin/sh
outsider:x:1001:1001:not in group lp:/home/outsider:/bin/sh
PASSWD
    cat >"$root/etc/group" <<'GROUP'
root:x:0:
lp:x:7:player
player:x:1000:
outsider:x:1001:
GROUP
}

# initramfs_pack OUTPUT: the root folder as an uncompressed cpio, every file
# root's.
initramfs_pack() {
    (cd "$root" && find . | cpio --quiet -o -H newc -R 0:0) >"$1"
}
