#!/usr/bin/env bash
# Installs what building and running need and is missing, builds Velmara
# with its manual page and changelog, so that `cmake --install build/release`
# can follow, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target velmara velmara_docs
exec build/release/src/velmara
