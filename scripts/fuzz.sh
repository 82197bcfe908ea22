#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and fuzzes one of them:
#     bash scripts/fuzz.sh <user_document|item_txt|config_ini|ver_txt|train_txt> [seconds] [libFuzzer flags...]
# fuzz/corpus/<target> is only read (less the inputs in fuzz/known_failures.txt); new inputs
# go to build-fuzz/corpus/<target> and crashes, hangs and leaks to build-fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh <target> [seconds] [libFuzzer flags...]}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
[ -f build-fuzz/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja \
    -DSORVANTA_FUZZ=ON -DSORVANTA_BUILD_TESTS=OFF -DSORVANTA_BUILD_BENCH=OFF
nice -n 19 cmake --build build-fuzz -j2 --target fuzzers
mkdir -p "build-fuzz/corpus/$target" "build-fuzz/artifacts/$target"
seeds="build-fuzz/seeds/$target"
rm -rf "$seeds" && mkdir -p build-fuzz/seeds && cp -r "fuzz/corpus/$target" "$seeds"
{ grep -v '^#' fuzz/known_failures.txt || true; } | awk -v t="$target/" 'index($1, t) == 1 { print substr($1, length(t) + 1) }' |
    while read -r name; do rm -f "$seeds/$name"; done
# The tests' environment, and every sanitizer report a crash.
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=Asia/Taipei
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/fuzz/ubsan.supp"
exec nice -n 19 "build-fuzz/fuzz/fuzz_$target" "build-fuzz/corpus/$target" "$seeds" \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536 \
    -artifact_prefix="build-fuzz/artifacts/$target/" -print_final_stats=1 "$@"
