#!/usr/bin/env bash
# Times a desktop program from launch until its first window is shown and the process has been
# idle (no CPU time used) for 200 ms, and reports its peak resident memory; then ends it.
# Run under a display (xvfb-run). Needs xdotool.
#   bench/idle_start.sh RUNS COMMAND [ARGS...]
set -euo pipefail
runs=$1
shift
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo -1; }
for ((r = 0; r < runs; r++)); do
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.005; done
  shown=$(date +%s%N)
  # Idle: the CPU ticks (1/100 s) stay the same for 200 ms.
  last=$(ticks "$pid"); idle_since=$(date +%s%N); ready=$idle_since
  while :; do
    sleep 0.01
    now=$(date +%s%N); t=$(ticks "$pid")
    if [ "$t" != "$last" ]; then last=$t; idle_since=$now; fi
    if ((now - idle_since >= 200000000)); then ready=$idle_since; break; fi
  done
  hwm=$(awk '/VmHWM/ {print int($2 / 1024)}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(((shown - start) / 1000000)) $(((ready - start) / 1000000)) $hwm"
done
