#!/usr/bin/env bash
# Builds and runs every test; needs no display (CTest runs each test offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
ctest --output-on-failure -j2
