#!/bin/sh
# Runs clang-tidy on every source of the tree against the compile commands of
# a build folder; any finding fails the run. src/, service/ and web/ get the fault
# checks and the naming convention (.clang-tidy), tests/, bench/ and tools/
# the naming convention (their own .clang-tidy). The fuzzers are checked
# against the clang build of scripts/fuzz.sh when it exists.
#   scripts/tidy.sh [build folder]     default: build
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
fuzz_build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
cmake -S "$root" -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cd "$root"
git ls-files 'src/*.cpp' 'service/*.cpp' 'web/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'tools/*.cpp' ':!tests/fuzz/*' \
    ':!web/bridge/*' | xargs -P"$(nproc)" -n4 clang-tidy -p "$build" --quiet
# The bridge is compiled by emscripten alone: it is checked with the flags
# and headers em++ gives it.
if command -v em++ >/dev/null; then
    # shellcheck disable=SC2046
    git ls-files 'web/bridge/*.cpp' | xargs -I{} clang-tidy --quiet {} -- -std=c++20 -I"$root/src" \
        $(NODE_PATH=/usr/share/nodejs em++ --cflags)
else
    echo "tidy.sh: no emscripten, the bridge is not checked"
fi
if [ -f "$fuzz_build/compile_commands.json" ]; then
    git ls-files 'tests/fuzz/*.cpp' | xargs -P"$(nproc)" -n2 clang-tidy -p "$fuzz_build" --quiet
else
    echo "tidy.sh: no fuzzer build in $fuzz_build, the fuzzers are not checked"
fi
