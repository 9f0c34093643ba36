#!/bin/sh
# Start-up to the first painted window, and peak memory, of the game beside a
# minimal window program, both under Xvfb: bench/startup.sh <build folder> [runs]
set -eu
build=${1:-build}
runs=${2:-15}
display=:87
Xvfb $display -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $server' EXIT
sleep 1
config=$(mktemp -d)

measure() {
    for _ in $(seq "$runs"); do
        DISPLAY=$display XDG_CONFIG_HOME=$config SDL_AUDIODRIVER=dummy ORBELINE_QUIT_AFTER_FIRST_PAINT=1 \
            /usr/bin/time -f "%e %M" "$1" 2>&1 >/dev/null | tail -n 1
    done | sort -n | awk -v name="$(basename "$1")" '
        { seconds[NR] = $1; memory[NR] = $2 }
        END { m = int((NR + 1) / 2); printf "%-22s median %.3f s, median peak %d KiB\n", name, seconds[m], memory[m] }'
}

measure "$build/bench/bench_minimal_window"
measure "$build/orbeline"
rm -rf "$config"
