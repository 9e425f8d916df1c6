#!/usr/bin/env bash
# Builds the screenshot program and writes pictures of the main window into
# FOLDER (default: screenshots/ in this clone): at start, with a sequence
# loaded, while playing and reading a port back, and of the device view; the
# window and the device view side by side while the example chaser plays; the
# same at 150 % under FOLDER/scaled, and in English under FOLDER/en, whatever
# the locale it runs in. The chaser's picture at 100 % is also the one the
# README shows, docs/first-play.png, and the two pictures at start, Russian
# and English, are its docs/window-ru.png and docs/window-en.png. They are
# drawn on a virtual X server, so that the platform plugin and the fonts are
# the ones users get; without one, off screen.
set -euo pipefail
folder=$(realpath -m "${1:-$(dirname "$0")/../screenshots}")
cd "$(dirname "$0")/.."

scripts/install-deps.sh xvfb xauth ||
    echo "screenshots: no virtual X server could be installed; drawing off screen" >&2
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)" --target velmara_screenshots

shoot() {
    if command -v xvfb-run >/dev/null; then
        xvfb-run -a -s "-screen 0 1280x1024x24" build/release/snapshots/velmara_screenshots "$1"
    else
        QT_QPA_PLATFORM=offscreen build/release/snapshots/velmara_screenshots "$1"
    fi
}
export LC_ALL=C.UTF-8 LANGUAGE=
shoot "$folder"
cp "$folder/first-play.png" docs/first-play.png
QT_SCALE_FACTOR=1.5 shoot "$folder/scaled"
LANGUAGE=en shoot "$folder/en"
cp "$folder/start.png" docs/window-ru.png
cp "$folder/en/start.png" docs/window-en.png
