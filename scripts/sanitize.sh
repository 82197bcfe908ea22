#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan (g++) in build-sanitize/ and runs every
# test there; a sanitizer report fails the test it comes from.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
[ -f build-sanitize/build.ninja ] || cmake -S . -B build-sanitize -G Ninja \
    -DSORVANTA_SANITIZE=ON -DSORVANTA_BUILD_BENCH=OFF
nice -n 19 cmake --build build-sanitize -j2
# Exported here rather than set per test: CTest also runs each test program to list its tests.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/fuzz/ubsan.supp"
cd build-sanitize
nice -n 19 ctest --output-on-failure -j2 "$@"
