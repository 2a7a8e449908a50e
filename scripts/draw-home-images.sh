#!/bin/sh
# Draws the pictures of the template lists and the library's search bar once into assets/images;
# the pictures are committed, so this runs only when they are to change. Needs g++ and Qt 6 Gui
# (pkg-config Qt6Gui).
set -e
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -fPIC -O1 -Iscripts scripts/draw-home-images.cpp -o "$out/draw-home-images" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$out/draw-home-images"
