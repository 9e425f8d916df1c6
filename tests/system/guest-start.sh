# shellcheck shell=sh
# Sourced first by every guest's /init: the kernel's file systems, the
# console as the standard streams, and how long the boot took.
mount -t devtmpfs dev /dev
exec </dev/console >/dev/console 2>&1
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t tmpfs tmp /tmp
echo "booted in $(cut -d' ' -f1 /proc/uptime) s"
