#!/bin/sh
# Start-up to the first painted window, and peak memory, of the game beside a
# minimal window with a menu bar, both under one Xvfb screen, each run a first
# start with an empty settings folder and sound through SDL's dummy driver;
# then the game's peak memory over its first five seconds, once the work put
# off until after the first paint (the icon, the sound system) is done:
#   bench/startup.sh <build folder> [runs]
set -eu
build=${1:-build}
runs=${2:-21}
Xvfb :87 -screen 0 800x600x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
work=$(mktemp -d)
trap 'kill $server; rm -rf "$work"' EXIT
sleep 1

# One line per run: milliseconds to the first paint, peak resident KiB.
runs_of() {
    for run in $(seq "$runs"); do
        config="$work/config-$run"
        start=$(date +%s%N)
        DISPLAY=:87 XDG_CONFIG_HOME=$config XDG_DATA_HOME=$config/data SDL_AUDIODRIVER=dummy \
            ORBELINE_QUIT_AFTER_FIRST_PAINT=1 /usr/bin/time -f "%M" -o "$work/peak" "$1" >/dev/null 2>&1
        end=$(date +%s%N)
        echo "$(( (end - start) / 1000000 )) $(cat "$work/peak")"
    done
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Prints "<median ms> <median KiB>" of the program's runs.
medians() {
    runs_of "$1" > "$work/runs"
    echo "$(cut -d' ' -f1 "$work/runs" | median) $(cut -d' ' -f2 "$work/runs" | median)"
}

# Peak resident KiB of one run that lives five seconds and is then ended.
living_peak() {
    config="$work/living-$1"
    DISPLAY=:87 XDG_CONFIG_HOME=$config XDG_DATA_HOME=$config/data SDL_AUDIODRIVER=dummy \
        /usr/bin/time -f "%M" -o "$work/peak" "$build/orbeline" >/dev/null 2>&1 &
    sleep 5
    pkill -TERM -P $! 2>/dev/null || true
    wait $! 2>/dev/null || true
    cat "$work/peak"
}

bare=$(medians "$build/bench/bench_minimal_window")
game=$(medians "$build/orbeline")
echo "$bare $game" | awk '{
    printf "bare window  median %4d ms to the first paint, median peak %6d KiB\n", $1, $2
    printf "orbeline     median %4d ms to the first paint, median peak %6d KiB\n", $3, $4
    printf "ratio        time %.2f, memory %.2f\n", $3 / $1, $4 / $2 }'
living=$(for run in 1 2 3 4 5; do living_peak "$run"; done | median)
printf "orbeline     median peak over its first five seconds %6d KiB\n" "$living"
