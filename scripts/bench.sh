#!/usr/bin/env bash
# Builds the benchmark programs in the optimised tree (build/release, the "bench" build preset) and
# runs the one named with the remaining arguments, e.g.
#   scripts/bench.sh canvas_bench --benchmark_filter=HitTest
# Without arguments it only builds them.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
scripts/build.sh release bench

[ $# -eq 0 ] && exit 0
program=$1
shift
exec "$build/bin/$program" "$@"
