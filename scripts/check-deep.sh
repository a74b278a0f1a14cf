#!/usr/bin/env bash
# The deep check, after the ordinary build and tests (scripts/test.sh): the whole suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer, the tests of engines on threads under
# ThreadSanitizer, a short fuzz run of every target, the
# crash-safety test, a short memory soak, and the catalogue's playtest against the report the
# repository keeps (docs/playtest). The long runs are for people:
#   scripts/fuzz.sh 3600; scripts/crash-safety.sh 2000; scripts/soak.sh 10000
# Sizes here (environment): DEEP_FUZZ_SECONDS (60 per target), DEEP_KILLS (200),
# DEEP_SOAK_LEVELS (3000), DEEP_PROFILE_PAGES (pages side by side on the phone profiles, 4),
# DEEP_PLAYTEST (1; 0 leaves the playtest out).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${PASSLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}
fuzzSeconds=${DEEP_FUZZ_SECONDS:-60}
kills=${DEEP_KILLS:-200}
soakLevels=${DEEP_SOAK_LEVELS:-3000}
started=$SECONDS
step() { echo "== check-deep: $1 (at $((SECONDS - started)) s)"; }

step "sanitizer build"
# -O1 with line tables only: half the compile time of the ordinary build type, still fast to
# run, and every report names its file and line.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1" "-DCMAKE_C_FLAGS=-O1 -g1" \
  -DPASSLINE_SANITIZE=ON -DPASSLINE_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs" >/dev/null

step "every test under ASan + UBSan"
# Leaks are checked everywhere but in programs that open a window (see frontend/window.cpp).
ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 900

step "engines on threads under ThreadSanitizer"
# Only the tests that run engines on several threads, and what they link: a data race between
# two engines (anything one process keeps for all of them) fails here.
CC=clang-14 CXX=clang++-14 cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1" \
  "-DCMAKE_C_FLAGS=-O1 -g1" -DPASSLINE_TSAN=ON -DPASSLINE_BENCH=OFF -DPASSLINE_FRONTEND=OFF >/dev/null
cmake --build build-tsan -j"$jobs" --target thread_tests >/dev/null
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/thread_tests

step "fuzz, ${fuzzSeconds} s per target"
scripts/fuzz.sh "$fuzzSeconds"

# The ordinary build's simulator: these check the store and the memory of the shipped code,
# whose speed and footprint the sanitizers would change.
[ -x build/apps/passline-sim ] || { cmake -S . -B build >/dev/null && cmake --build build -j"$jobs" --target passline-sim >/dev/null; }
step "crash safety, ${kills} kills"
PASSLINE_SIM=build/apps/passline-sim scripts/crash-safety.sh "$kills"

step "soak, ${soakLevels} levels"
PASSLINE_SIM=build/apps/passline-sim scripts/soak.sh "$soakLevels"

# The players are deterministic: a change to the game that moves any level's numbers shows
# here, and the report (whose curve the tests hold to) must then be measured again.
if [ "${DEEP_PLAYTEST:-1}" != 0 ]; then
  step "the catalogue's playtest, 20 players a skill"
  [ -x build/apps/passline-playtest ] || cmake --build build -j"$jobs" --target passline-playtest >/dev/null
  build/apps/passline-playtest --players 20 --jobs "$jobs" --out build/playtest-deep >/dev/null
  if ! cmp -s build/playtest-deep/report.json docs/playtest/report.json; then
    echo "check-deep: the playtest of data/levels no longer gives docs/playtest/report.json:" >&2
    diff docs/playtest/report.json build/playtest-deep/report.json | head -40 >&2 || true
    echo "check-deep: run scripts/playtest.sh --out docs/playtest and see that the curve tests still pass" >&2
    exit 1
  fi
fi

# The web page on every phone and tablet profile of Playwright's list, when test.sh built it.
if [ -f build-web/page/passline.wasm ] && command -v node >/dev/null 2>&1; then
  step "the web page on every phone and tablet profile"
  PASSLINE_PROFILES=all PASSLINE_PROFILE_PAGES=${DEEP_PROFILE_PAGES:-4} node --test tests/web/profiles.test.mjs
else
  step "the web page's phone profiles SKIPPED: no build-web/page (scripts/web.sh builds it)"
fi

step "done"
