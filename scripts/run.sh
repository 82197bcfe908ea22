#!/usr/bin/env bash
# Builds and starts the program on its default program folder, build/bin.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/bin/sorvanta
