#!/usr/bin/env bash
# Builds the game and starts it in a window; without a usable display, runs the simulator's
# bot for a minute of game time and prints a summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --game
jobs=${PASSLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}
# The game and the simulator only: the tests and benchmarks are the test script's business
# (their libraries are not installed by --game; scripts/test.sh turns them back on).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASSLINE_TESTS=OFF -DPASSLINE_BENCH=OFF >/dev/null
targets=(--target passline-sim)
[ -d build/apps/CMakeFiles/passline.dir ] && targets+=(--target passline)  # not built without SDL2
cmake --build build -j"$jobs" "${targets[@]}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/apps/passline ]; then
  status=0
  build/apps/passline "$@" || status=$?
  [ "$status" -ne 3 ] && exit "$status"  # 3: the window could not open on this display
fi
echo "No usable display: the simulator's bot plays 60 s of game time instead."
exec build/apps/passline-sim --bot --max-seconds 60 --dump /dev/null
