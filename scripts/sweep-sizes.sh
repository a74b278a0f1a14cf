#!/usr/bin/env bash
# Whether every level stays winnable on every shape of screen: the simulator's bot plays each
# level of the catalogue (--test-level N) at each screen size and seed, then a free run per
# size and seed goes through the menus, the end screens and level after level. Prints a table
# of wins per level and size, the reason of each loss, and exits 1 when a level was lost or
# never finished, or the bot met what a player would not get past: a button off the screen, a
# team-mate no path on the screen reaches, the shot meter hidden by the HUD.
#   scripts/sweep-sizes.sh                     540x960 540x1170 1170x540 768x1024, seeds 1 2 3
#   SWEEP_SIZES="540x1300 400x900" SWEEP_SEEDS="4 5" scripts/sweep-sizes.sh
# PASSLINE_SIM picks the simulator (default build/apps/passline-sim), PASSLINE_LEVELS the
# catalogue (default data/levels); SWEEP_LEVEL_SECONDS is the game time given to one level
# (default 150, room for the longest level twice) and SWEEP_FREE_SECONDS that of a free run
# (default 900, about thirty levels).
set -euo pipefail
cd "$(dirname "$0")/.."
sim=${PASSLINE_SIM:-build/apps/passline-sim}
levels=${PASSLINE_LEVELS:-data/levels}
read -r -a sizes <<<"${SWEEP_SIZES:-540x960 540x1170 1170x540 768x1024}"
read -r -a seeds <<<"${SWEEP_SEEDS:-1 2 3}"
levelSeconds=${SWEEP_LEVEL_SECONDS:-150}
freeSeconds=${SWEEP_FREE_SECONDS:-900}
[ -x "$sim" ] || { echo "sweep-sizes: no simulator at $sim (build first)" >&2; exit 2; }
mapfile -t files < <(find "$levels" -maxdepth 1 -name '*.json' -printf '%f\n' | sort)
[ "${#files[@]}" -gt 0 ] || { echo "sweep-sizes: no level files in $levels" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What a player would meet on that screen, in the bot's report.
problems='lies off the screen|no path to the next team-mate|held at the screen|shot meter hidden'

# One run; its report (the bot's lines on standard error) goes to $work/report.
play() {
  if ! "$sim" --levels "$levels" --bot "$@" >/dev/null 2>"$work/report"; then
    echo "sweep-sizes: passline-sim $* failed:" >&2
    cat "$work/report" >&2
    exit 1
  fi
}

# results: one line per level played, "SIZE<TAB>FILE<TAB>won|lost|stuck<TAB>detail"
: >"$work/results"
fail=0
for size in "${sizes[@]}"; do
  for seed in "${seeds[@]}"; do
    for i in "${!files[@]}"; do
      play --test-level $((i + 1)) --seed "$seed" --size "$size" --max-seconds "$levelSeconds"
      first=$(grep -m1 '^level 1 (' "$work/report" || true)
      case "$first" in
        *"): won after"*) outcome=won ;;
        *"): lost"*) outcome=lost ;;
        *) outcome=stuck ;;
      esac
      printf '%s\t%s\t%s\t%s\n' "$size" "${files[$i]}" "$outcome" "seed $seed: ${first#*: }" >>"$work/results"
      if grep -Eq "$problems" "$work/report"; then
        grep -E "$problems" "$work/report" | sed "s/^/sweep-sizes: $size, level ${files[$i]}, seed $seed: /" >&2
        fail=1
      fi
    done
    # The free run: menus, end screens, chests and level after level, as a player goes.
    play --seed "$seed" --size "$size" --max-seconds "$freeSeconds"
    summary=$(tail -n 1 "$work/report")
    won=$(grep -c '): won after' "$work/report" || true)
    lost=$(grep -c '): lost' "$work/report" || true)
    echo "free run $size seed $seed: $won won, $lost lost; ${summary#passline-sim bot: }"
    if [ "$lost" -gt 0 ] || [ "$won" -lt 3 ] || grep -Eq "$problems" "$work/report"; then
      grep -E "\\): lost|$problems" "$work/report" | sed "s/^/  $size seed $seed: /" >&2 || true
      [ "$won" -ge 3 ] || echo "  $size seed $seed: fewer than 3 levels won in ${freeSeconds} s: stuck?" >&2
      fail=1
    fi
  done
done

echo
awk -F'\t' -v sizes="${sizes[*]}" '
  BEGIN { n = split(sizes, size, " "); printf "%-36s", "level"; for (i = 1; i <= n; ++i) printf " %10s", size[i]; print "" }
  { if (!($2 in seen)) { seen[$2] = 1; order[++levels] = $2 }
    played[$2, $1]++; if ($3 == "won") won[$2, $1]++ }
  END {
    for (l = 1; l <= levels; ++l) {
      printf "%-36s", order[l]
      for (i = 1; i <= n; ++i) printf " %10s", (won[order[l], size[i]] + 0) "/" played[order[l], size[i]]
      print ""
    }
  }' "$work/results"
if grep -qv $'\twon\t' "$work/results"; then
  echo
  echo "not won:"
  awk -F'\t' '$3 != "won" { printf "  %s %s %s, %s\n", $1, $2, $3, $4 }' "$work/results"
  fail=1
fi
exit $fail
