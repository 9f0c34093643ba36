#!/bin/sh
# Installs what is missing, builds everything and runs every test: the code
# format check, the include graph of src/ (no circles), a short fuzzing run,
# clang-tidy on the whole tree (the naming convention included), the unit
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the unit
# tests, the real program under Xvfb and the package test on the normal build
# (last, so that the test summary closes the output).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/packages.sh" --test
"$root/scripts/format.sh"
/usr/bin/python3 "$root/scripts/include_graph.py" "$root/src"
cmake -S "$root" -B "$root/build" -G Ninja -DBUILD_TESTING=ON -DORBELINE_BUILD_BENCHMARKS=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
cmake --build "$root/build" -j"$(nproc)"
FUZZ_SECONDS=${FUZZ_SECONDS:-15} "$root/scripts/fuzz.sh"
"$root/scripts/tidy.sh" "$root/build"
"$root/scripts/sanitize.sh"
cd "$root/build" && ctest --output-on-failure -j2
