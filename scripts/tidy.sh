#!/bin/sh
# Runs clang-tidy (.clang-tidy) on every source of src/ and service/ against
# the compile commands of a build folder; any finding fails the run.
#   scripts/tidy.sh [build folder]     default: build
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cd "$root"
git ls-files 'src/*.cpp' 'service/*.cpp' | xargs -P"$(nproc)" -n4 clang-tidy -p "$build" --quiet
