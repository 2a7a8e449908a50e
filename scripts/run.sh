#!/usr/bin/env bash
# Builds an optimised tree and starts the newest runnable piece. The application window is not
# built yet: for now this runs the canvas model's benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

build=build/release
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLORA_BUILD_TESTS=OFF
fi
cmake --build "$build"

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec "$build/bin/canvas_bench" "$@"
