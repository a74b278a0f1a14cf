#!/usr/bin/env bash
# The simulator under a file-size limit (ulimit -f) that its store and event files cross
# while it wins level after level: it must play the script to its end (not die of SIGXFSZ,
# status 153), say that progress could not be saved, and leave a store the next run opens
# with the progress saved before the limit.
#   tests/shell/file_size_limit.sh SIMULATOR LEVELS_DIR
set -uo pipefail
sim=$1 levels=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for _ in $(seq 300); do
  printf 'call StartGame\nwait 3f\ncall LevelComplete 0\nwait 3f\ncall NextBtn\nwait 3f\n'
done >"$work/win.script"
printf 'expect store.status == "failing"\n' >>"$work/win.script"

# 48 KiB: the first wins fit, the store's log and the event file soon do not.
(ulimit -f 48; "$sim" --levels "$levels" --start GamePlay --store "$work/p.db" --events "$work/events.jsonl" \
  --script "$work/win.script" >"$work/out" 2>"$work/err")
status=$?
if [ "$status" -ne 0 ]; then
  echo "file_size_limit: the simulator ended with status $status under the limit" >&2
  tail -5 "$work/err" >&2
  exit 1
fi
grep -q "cannot save" "$work/err" || { echo "file_size_limit: nothing said that saving failed" >&2; exit 1; }

"$sim" --levels "$levels" --start Empty --store "$work/p.db" --max-seconds 0 >"$work/dump" 2>"$work/read.err" || {
  echo "file_size_limit: the store cannot be read after the run" >&2
  cat "$work/read.err" >&2
  exit 1
}
wins=$(grep -o '"LevelWinNumber":[0-9]*' "$work/dump" | cut -d: -f2)
if [ -z "$wins" ] || [ "$wins" -lt 1 ] || ls "$work"/p.db.corrupt-* >/dev/null 2>&1; then
  echo "file_size_limit: the wins before the limit were not kept (LevelWinNumber ${wins:-absent})" >&2
  exit 1
fi
echo "file_size_limit: ran to the end under the limit; $wins wins kept"
