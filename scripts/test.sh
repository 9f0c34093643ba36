#!/bin/sh
# Installs what is missing, builds everything and runs every test: the unit
# tests offscreen, the real program under Xvfb, and a short fuzzing run
# (first, so that the test summary closes the output).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/packages.sh" --test
cmake -S "$root" -B "$root/build" -G Ninja -DBUILD_TESTING=ON -DORBELINE_BUILD_BENCHMARKS=ON
cmake --build "$root/build" -j"$(nproc)"
FUZZ_SECONDS=${FUZZ_SECONDS:-15} "$root/scripts/fuzz.sh"
cd "$root/build" && ctest --output-on-failure -j2
