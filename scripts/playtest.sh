#!/usr/bin/env bash
# Playtest: every level of the catalogue played by simulated players of each skill (beginner,
# casual, expert), 20 of each a level unless told; writes build/playtest/report.html (opens
# offline: the difficulty curve, per level and skill the win rate, tries to the first win, time
# to win and causes of loss, mechanics and the level check's findings) and report.json.
#   scripts/playtest.sh                          the shipped catalogue, 20 players a skill
#   scripts/playtest.sh --players 5 --first 10   a quicker look at the first ten levels
#   scripts/playtest.sh --levels DIR --out DIR   another catalogue, another report folder
# Arguments go to passline-playtest (--help lists them). PASSLINE_JOBS sets how many players
# play at once (the machine's cores when unset); PASSLINE_BUILD the build folder (build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${PASSLINE_BUILD:-build}
if [ ! -x "$build/apps/passline-playtest" ]; then
  jobs=${PASSLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j"$jobs" --target passline-playtest
fi
exec "$build/apps/passline-playtest" "$@"
