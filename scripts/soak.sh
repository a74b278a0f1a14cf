#!/usr/bin/env bash
# Plays many levels in one simulator run with its memory (RSS) sampled from outside: after a
# warm-up it must stay flat within 1 MB, and the run must end with no error-log line.
#   scripts/soak.sh [LEVELS]            a script wins each level (call LevelComplete)
#   SOAK_PLAYER=bot scripts/soak.sh N   the bot plays, for N levels' worth of game time
# PASSLINE_SIM picks the simulator (default build/apps/passline-sim); SOAK_WARMUP is the
# number of levels before the memory must be flat (default 1000: the SDK services keep their
# latest events in memory, which fills up during the first few hundred levels).
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-1000}
sim=${PASSLINE_SIM:-build/apps/passline-sim}
warmup=${SOAK_WARMUP:-1000}
[ -x "$sim" ] || { echo "soak: no simulator at $sim (build first)" >&2; exit 2; }
[ "$levels" -gt "$warmup" ] || { echo "soak: play more levels than the warm-up of $warmup" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "${SOAK_PLAYER:-script}" = bot ]; then
  # About 40 s of game time a level, menus and end screens included.
  player=(--bot --max-seconds $((levels * 40)))
else
  for _ in $(seq "$levels"); do
    printf 'call StartGame\nwait 20f\ncall LevelComplete 0\nwait 20f\ncall NextBtn\nwait 20f\n'
  done >"$work/win.script"
  printf 'dump\n' >>"$work/win.script"
  player=(--script "$work/win.script")
fi

"$sim" --start GamePlay --store "$work/progress.db" --events "$work/events.jsonl" "${player[@]}" \
  --dump "$work/final.json" >/dev/null 2>"$work/run.err" &
pid=$!
: >"$work/rss"
while kill -0 "$pid" 2>/dev/null; do
  awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null >>"$work/rss" || true
  sleep 0.05
done
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "soak: the simulator failed (status $status)" >&2
  cat "$work/run.err" >&2
  exit 1
fi

final=$(tail -n 1 "$work/final.json")
won=$(grep -o '"LevelWinNumber":[0-9]*' <<<"$final" | head -1 | cut -d: -f2)
logLines=$(grep -o '"log":\[[^]]*\]' <<<"$final" || true)
samples=$(grep -c . "$work/rss" || true)
if [ "$samples" -lt 10 ]; then
  echo "soak: the run was too short to sample its memory ($samples samples); play more levels" >&2
  exit 1
fi
# Levels take about the same time each, so the warm-up ends at its share of the samples. The
# last quarter second is left out: the run's final state dump (every kept event as JSON) is
# built then, once, and a sample that lands on it is not growth.
read -r warm peak last < <(awk -v w="$warmup" -v l="$levels" -v n="$samples" '
  { rss[NR] = $1 }
  END {
    start = int(n * w / l); if (start < 1) start = 1
    end = n - 5; if (end < start) end = n
    peak = 0; for (i = start; i <= end; ++i) if (rss[i] > peak) peak = rss[i]
    print rss[start], peak, rss[end]
  }' "$work/rss")
growth=$((peak - warm))
echo "soak: $won levels won, RSS ${warm} kB after warm-up, peak ${peak} kB, last ${last} kB," \
     "growth ${growth} kB; ${samples} samples; events written: $(wc -l <"$work/events.jsonl")"
fail=0
if [ "$growth" -gt 1024 ]; then
  echo "soak: memory grew by ${growth} kB after warm-up (at most 1024)" >&2
  fail=1
fi
if [ "$logLines" != '"log":[]' ]; then
  echo "soak: the error log is not empty: $logLines" >&2
  fail=1
fi
if [ "${SOAK_PLAYER:-script}" != bot ] && [ "$won" != "$levels" ]; then
  echo "soak: $won of $levels levels were won" >&2
  fail=1
fi
exit $fail
