#!/usr/bin/env bash
# Builds the fuzz targets (clang-14, libFuzzer, ASan + UBSan) in build-fuzz/ and runs each for
# SECONDS (default 60) from its seed corpus: the real level files, scripts and settings, the
# stored forms of the level order and the progress keys, and every input that once broke
# something (fuzz/regressions/). Prints the inputs run per target; a crash stops the run, and
# its input, saved under build-fuzz/artifacts/, belongs in fuzz/regressions/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level_file level_order script script_run settings store_values)
jobs=${FUZZ_BUILD_JOBS:-${PASSLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}}

CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASSLINE_FUZZ=ON \
  -DPASSLINE_FRONTEND=OFF -DPASSLINE_TESTS=OFF -DPASSLINE_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]/#/fuzz_}" >/dev/null

seeds() {
  case "$1" in
    level_file) echo data/levels ;;
    level_order) echo fuzz/corpus/level_order ;;
    script|script_run) echo tests/scripts ;;
    settings) echo data ;;
    store_values) echo fuzz/corpus/store_values ;;
  esac
}

mkdir -p build-fuzz/artifacts
status=0
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  mkdir -p "$corpus"
  # The seeds are copied flat: libFuzzer reads only the files directly in a folder.
  find "$(seeds "$t")" -maxdepth 1 -type f \( -name '*.json' -o -name '*.script' -o -name '*.toml' -o -name '*.txt' \) \
    -exec cp {} "$corpus"/ \;
  [ -d "fuzz/regressions/$t" ] && find "fuzz/regressions/$t" -type f -exec cp {} "$corpus"/ \;
  log=build-fuzz/$t.log
  # SQLite keeps caches across inputs, which libFuzzer's per-input leak check takes for a
  # leak and rescans the heap for, a hundred times slower; the store gets no leak check.
  leaks=1
  [ "$t" = store_values ] && leaks=0
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  if build-fuzz/fuzz/fuzz_"$t" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -max_len=65536 -print_final_stats=1 -detect_leaks=$leaks -artifact_prefix=build-fuzz/artifacts/"$t"- >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $t: $runs inputs in ${seconds} s, no crash"
  else
    echo "fuzz $t: FAILED, see $log" >&2
    grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5 >&2 || true
    status=1
  fi
done
exit $status
