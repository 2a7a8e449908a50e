#!/usr/bin/env bash
# Builds every library and test with AddressSanitizer and UndefinedBehaviorSanitizer and runs all
# tests. Extra arguments go to ctest, e.g. scripts/test.sh -R Undo
# The configuration, the tree (build/test) and the sanitizer options of the test run are the "test"
# presets of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh test test

ctest --preset test -j "$(nproc)" "$@"
