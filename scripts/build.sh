#!/usr/bin/env bash
# Installs what is missing, configures the tree of a configure preset the first time, and builds a
# build preset in it: scripts/build.sh <configure preset> <build preset>. The run, bench and test
# scripts start with it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

configure=$1
build=$2
if [ ! -f "build/$configure/CMakeCache.txt" ]; then
  cmake --preset "$configure"
fi
cmake --build --preset "$build"
