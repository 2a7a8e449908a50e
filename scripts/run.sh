#!/usr/bin/env bash
# Builds an optimised tree and starts the newest runnable piece. The application window is not
# built yet: for now this opens a demonstration window of the canvas with a few boxes on a label.
# Without a display it writes that label's two images into build/release/demo-images instead.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

build=build/release
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLORA_BUILD_TESTS=OFF
fi
cmake --build "$build"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: writing the demo label's images instead of opening its window."
  mkdir -p "$build/demo-images"
  export QT_QPA_PLATFORM=offscreen
  exec "$build/bin/canvas_demo" --images "$build/demo-images"
fi
exec "$build/bin/canvas_demo" "$@"
