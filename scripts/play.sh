#!/usr/bin/env bash
# Builds the game and starts it in a window; without a display, runs the simulator's bot
# for a minute of game time and prints a summary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/apps/passline ]; then
  exec build/apps/passline "$@"
fi
echo "No display found: running the simulator's bot for 60 s of game time instead."
exec build/apps/passline-sim --bot --max-seconds 60 "$@"
