#!/usr/bin/env bash
# Records a short play on the simulated device with --record and writes a
# picture of the dump as GTKWave draws it into PICTURE (default:
# docs/record.png in this clone). It is drawn on a virtual X server, as the
# screenshots are, so that the fonts and style are the ones users get.
set -euo pipefail
picture=$(realpath -m "${1:-$(dirname "$0")/../docs/record.png}")
cd "$(dirname "$0")/.."

scripts/install-deps.sh xvfb xauth imagemagick gtkwave
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)" --target velmara
program=$(realpath build/release/src/velmara)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# A walking one, so that each data line shows its own byte.
printf '\x01\x02\x04\x08\x10\x20\x40\x80' >walk.bin
HOME=$work XDG_CONFIG_HOME=$work "$program" --play walk.bin --simulate --port 378 \
    --bytes-per-cycle 8 --bytes 9 --step 300 --record play.vcd 2>/dev/null
cat >lines.tcl <<'TCL'
set names [list]
foreach line {D0 D1 D2 D3 D4 D5 D6 D7 STROBE AUTOFEED INIT SELECT_IN BUSY ACK} {
    lappend names "port_378.$line"
}
gtkwave::addSignalsFromList $names
gtkwave::/Time/Zoom/Zoom_Best_Fit
TCL
# GTKWave's window takes the screen's top left corner; the picture is that
# much of the screen once it has drawn the dump.
cat >shoot.sh <<'SH'
gtkwave -S lines.tcl play.vcd >gtkwave.log 2>&1 &
sleep 6
import -window root -crop 1010x520+0+0 shot.png
kill %1
SH
xvfb-run -a -s "-screen 0 1100x560x24" bash shoot.sh
mkdir -p "$(dirname "$picture")"
cp shot.png "$picture"
