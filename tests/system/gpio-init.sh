#!/bin/sh
# /init of the arm64 GPIO guest: runs the rows of /rows one after the other
# against the virt board's PL061 controller (/dev/gpiochip0) and reports on
# the console what each showed from inside. QEMU's trace, read on the host,
# shows what reached the controller's registers.
. /etc/guest-start.sh
chip=/dev/gpiochip0

# The row's number as the selector of QEMU's firmware configuration device,
# which no driver here claims (its module is not loaded), so that /dev/mem
# reaches it, and the trace records: the trace splits by row. The selector
# is big-endian.
mark() {
    devmem 0x09020008 16 $(($1 << 8))
}

row=0
grep -v '^#' /rows | while IFS='|' read -r name modules as run arguments _; do
    name=$(echo $name) modules=$(echo $modules) as=$(echo $as) run=$(echo $run)
    row=$((row + 1))
    # What a module does to the lines as it loads belongs to no row.
    mark 0
    # The power key's driver, once loaded, holds line 3 for the rows after.
    if [ "$modules" = gpio_keys ] && ! grep -q '^gpio_keys ' /proc/modules; then
        insmod /modules/gpio_keys.ko
    fi
    mark $row
    echo "row $row $name"
    case $run in
        check) command="gpio-check $chip $arguments" ;;
    esac
    case $as in
        root) $command ;;
        *)
            # Without udev the chip's node stays as devtmpfs makes it.
            echo "node $(stat -c '%U %a' $chip)"
            su "$as" -c "$command"
            ;;
    esac
    echo "exit $?"
    echo "row end"
done
mark 0
echo "guest done"
poweroff -f
