#!/usr/bin/env bash
# Installs what is missing, builds Velmara and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target velmara
exec build/release/src/velmara
