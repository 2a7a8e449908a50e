#!/bin/sh
# Draws the editor's pictures (cursors, menu icons) once into assets/editor/images; the pictures
# are committed, so this runs only when they are to change. Needs g++ and Qt 6 Gui (pkg-config Qt6Gui).
set -e
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -fPIC -O1 scripts/draw-editor-images.cpp -o "$out/draw-editor-images" $(pkg-config --cflags --libs Qt6Gui)
mkdir -p assets/editor/images
QT_QPA_PLATFORM=offscreen "$out/draw-editor-images"
