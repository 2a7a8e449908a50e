#!/bin/sh
# Builds the printing package for Windows (this folder's CMakeLists.txt) into a build tree of its
# own: configured on the first run, when googletest is compiled too, and built incrementally after
# that. cross-build.sh <cmake> <build tree> [compiler launcher]
set -eu
cmake=$1
build=$2
launcher=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$build/CMakeCache.txt" ]; then
  "$cmake" -S "$here" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
    -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" >/dev/null
fi
exec "$cmake" --build "$build" --parallel 2
