#!/usr/bin/env bash
# Builds everything and runs every test (unit, scenario scripts, window tests under Xvfb), then
# builds the web page and runs its tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${PASSLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPASSLINE_TESTS=ON -DPASSLINE_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600

# The web page: built into build-web/, tested in a real browser (tests/web).
missing=()
for tool in emcc node npm; do command -v "$tool" >/dev/null 2>&1 || missing+=("$tool"); done
command -v chromium >/dev/null 2>&1 || [ -n "${PASSLINE_CHROMIUM:-}" ] || missing+=(chromium)
if [ ${#missing[@]} -gt 0 ]; then
  echo "test.sh: web tests SKIPPED: ${missing[*]} not installed (scripts/install-deps.sh installs them)"
  exit 0
fi
bash scripts/web.sh
node --test --test-reporter=spec tests/web/
