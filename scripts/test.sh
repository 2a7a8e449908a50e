#!/usr/bin/env bash
# Builds every library and test with AddressSanitizer and UndefinedBehaviorSanitizer and runs all
# tests. Extra arguments go to ctest, e.g. scripts/test.sh -R Undo
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

build=build/test
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELLORA_SANITIZE=ON -DVELLORA_BUILD_BENCH=OFF
fi
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
