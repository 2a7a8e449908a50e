#!/usr/bin/env bash
# Builds an optimised tree and starts the newest runnable piece. The application window is not
# built yet: for now this opens a demonstration window of the canvas with a few boxes on a label.
# Without a display it writes that label's two images into build/release/demo-images instead.
# Only the program started is built (the "demo" build preset); scripts/bench.sh builds the
# benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
scripts/build.sh release demo

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: writing the demo label's images instead of opening its window."
  mkdir -p "$build/demo-images"
  export QT_QPA_PLATFORM=offscreen
  exec "$build/bin/canvas_demo" --images "$build/demo-images"
fi
exec "$build/bin/canvas_demo" "$@"
