#!/usr/bin/env bash
# Makes the captures the import's tests read, as the writers people use make
# them: sigrok-cli's demo driver (a session, written as a dump, as a table
# with and without its time column, and as the bits of each line), and
# GTKWave's tools (simulator.vcd, written by hand as a simulator writes,
# through an FST and back). Run it from anywhere; it writes beside itself.
set -euo pipefail
cd "$(dirname "$0")"

# Eight channels at 1 MHz, 64 samples of the demo's logic pattern.
sigrok-cli -d demo --channels D0,D1,D2,D3,D4,D5,D6,D7 --config samplerate=1M --samples 64 -o demo.sr
sigrok-cli -i demo.sr -O vcd >demo.vcd
sigrok-cli -i demo.sr -O csv >demo.csv
sigrok-cli -i demo.sr -O csv:time=true >demo-time.csv
sigrok-cli -i demo.sr -O bits:width=0 >demo.bits

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
vcd2fst simulator.vcd "$scratch/simulator.fst" >/dev/null
fst2vcd "$scratch/simulator.fst" >gtkwave.vcd
