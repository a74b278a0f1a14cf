#!/usr/bin/env bash
# Kills the simulator with SIGKILL at random moments while it wins level after level, then
# reads the store as the next run would: it must open without damage, and the levels won
# must never go back. First a round of kills during the first-run set-up of fresh stores: a
# store that holds the first-run marker must hold every first-run value with it.
#   scripts/crash-safety.sh [KILLS] [FIRST_RUN_KILLS]
# PASSLINE_SIM picks the simulator (default build/apps/passline-sim). CRASH_PLAYER=bot lets
# the bot play instead of the script that wins each level by calling LevelComplete.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-200}
firstRunKills=${2:-50}
sim=${PASSLINE_SIM:-build/apps/passline-sim}
[ -x "$sim" ] || { echo "crash-safety: no simulator at $sim (build first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A script that wins far more levels than a run lives to play.
script=$work/win.script
for _ in $(seq 5000); do
  printf 'call StartGame\nwait 3f\ncall LevelComplete 0\nwait 3f\ncall NextBtn\nwait 3f\n'
done >"$script"
player=(--script "$script")
[ "${CRASH_PLAYER:-script}" = bot ] && player=(--bot --max-seconds 1000000)

value() { grep -o "\"$1\":-\?[0-9]*" "$work/dump" | head -1 | cut -d: -f2 || true; }

# Reads the store without playing; fails on any sign of damage.
readStore() {
  local store=$1
  if ! "$sim" --start Empty --store "$store" --max-seconds 0 >"$work/dump" 2>"$work/read.err"; then
    echo "crash-safety: the store cannot be read after a kill" >&2
    cat "$work/read.err" >&2
    return 1
  fi
  if grep -qiE "unusable|cannot be used|corrupt" "$work/read.err" || ls "$store".corrupt-* >/dev/null 2>&1; then
    echo "crash-safety: the store was damaged by a kill" >&2
    cat "$work/read.err" >&2
    return 1
  fi
}

# The first-run set-up is all or nothing: its marker stops it for good.
firstRunKeys=(GameVersion1 Coins Gems Keys Level LevelIndex HighScore DistancePatchIndex Tutorial SpringTutorial
              LevelWinNumber RateUsStatus AllLevelCount AllLevelPassage RetryStatus)
checkFirstRun() {
  grep -q '"GameVersion1":' "$work/dump" || return 0
  local key
  for key in "${firstRunKeys[@]}"; do
    if ! grep -q "\"$key\":" "$work/dump"; then
      echo "crash-safety: a kill during first-run set-up left \"GameVersion1\" without \"$key\"" >&2
      return 1
    fi
  done
}

# Starts a run and kills it after a random number of milliseconds below $2; counts kills
# that landed while it ran.
killed=0
runAndKill() {
  local store=$1 most=$2
  "$sim" --start GamePlay --store "$store" "${player[@]}" --dump /dev/null >/dev/null 2>"$work/run.err" &
  local pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % most)))"
  kill -KILL "$pid" 2>/dev/null || true
  local status=0
  { wait "$pid"; } 2>/dev/null || status=$?
  if [ "$status" -eq 137 ]; then
    killed=$((killed + 1))
  elif [ "$status" -ne 0 ]; then
    echo "crash-safety: the simulator failed on its own (status $status)" >&2
    cat "$work/run.err" >&2
    return 1
  fi
}

for i in $(seq "$firstRunKills"); do
  rm -f "$work"/fresh.db*
  runAndKill "$work/fresh.db" 60
  readStore "$work/fresh.db"
  checkFirstRun
done
firstRunKilled=$killed

killed=0
store=$work/progress.db
won=0 level=0 started=0
for i in $(seq "$kills"); do
  runAndKill "$store" 400
  readStore "$store"
  w=$(value LevelWinNumber) l=$(value Level) s=$(value AllLevelCount)
  w=${w:-0} l=${l:-1} s=${s:-0}
  if [ "$w" -lt "$won" ] || [ "$l" -lt "$level" ] || [ "$s" -lt "$started" ]; then
    echo "crash-safety: progress went back after kill $i: won $won -> $w, level $level -> $l, started $started -> $s" >&2
    exit 1
  fi
  won=$w level=$l started=$s
done
if [ "$won" -eq 0 ]; then
  echo "crash-safety: no level was won; the runs never got going" >&2
  exit 1
fi
echo "crash-safety: $killed of $kills kills mid-play and $firstRunKilled of $firstRunKills during first-run set-up;" \
     "0 damaged, 0 backwards; $won levels won, level $level reached"
