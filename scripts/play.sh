#!/bin/sh
# Installs what is missing, builds the game and starts it.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/packages.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DBUILD_TESTING=OFF -DORBELINE_BUILD_BENCHMARKS=OFF
cmake --build "$root/build" -j"$(nproc)" --target orbeline graphics_libraries
exec "$root/build/orbeline"
