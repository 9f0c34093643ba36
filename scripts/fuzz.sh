#!/bin/sh
# Builds the libFuzzer targets (graphics-library reader, saved game, HTTP
# answer, highscore texts, posting mails and their replays, replay files) with clang in
# their own build folder and runs each one briefly; exits non-zero when a
# fuzzer finds a crash (the input is kept in <build>/fuzz-artifacts).
#   FUZZ_SECONDS=120 scripts/fuzz.sh      run longer
#   FUZZ_BUILD_DIR=/tmp/fz scripts/fuzz.sh  build elsewhere
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-20}
fuzzers="fuzz_pe_resources fuzz_dib_decode fuzz_saved_game fuzz_http_reply fuzz_highscore_text fuzz_posting_mail fuzz_replay_attachment fuzz_replay_file"

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz.sh: clang++ not found, skipping the fuzzers"
    exit 0
fi

cmake -S "$root" -B "$build" \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORBELINE_BUILD_FUZZERS=ON \
    -DBUILD_TESTING=ON \
    -DORBELINE_BUILD_BENCHMARKS=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
# shellcheck disable=SC2086
cmake --build "$build" -j2 --target $fuzzers fuzz_corpus

# AddressSanitizer keeps freed memory in quarantine, 256 MB by default, and the
# allocator keeps the pages around it: a long run grew past 1 GB that way with
# no state of the parsers growing. A smaller quarantine still catches a use
# after free soon after the free, and keeps a ten-minute run far below the
# memory limit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=64}"

# libFuzzer makes inputs no longer than its seeds or 4096 bytes unless told;
# each parser with a size limit gets inputs a little beyond it (and seeds
# just beyond it, tests/fuzz/LargeSeeds.cmake): a replay file 4 MiB, a
# posting mail 3584 KiB (its text 64 KiB, each replay 128 KiB), the head of
# an HTTP reply 64 KiB. For the others, 0 leaves libFuzzer its own choice.
max_len() {
    case $1 in
    fuzz_replay_file) echo $((4 * 1024 * 1024 + 4096)) ;;
    fuzz_posting_mail | fuzz_replay_attachment) echo $((3584 * 1024 + 4096)) ;;
    fuzz_http_reply) echo $((64 * 1024 + 4096)) ;;
    *) echo 0 ;;
    esac
}

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
status=0
for fuzzer in $fuzzers; do
    seeds="$build/tests/fuzz/corpus/${fuzzer#fuzz_}"
    work="$build/fuzz-work/${fuzzer#fuzz_}"
    mkdir -p "$work"
    echo "fuzz.sh: running $fuzzer for ${seconds}s"
    if ! QT_QPA_PLATFORM=offscreen "$build/tests/fuzz/$fuzzer" \
        -max_total_time="$seconds" -max_len="$(max_len "$fuzzer")" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts/$fuzzer-" -print_final_stats=1 \
        "$work" "$seeds"; then
        echo "fuzz.sh: $fuzzer failed; see $artifacts" >&2
        status=1
    fi
done
exit $status
