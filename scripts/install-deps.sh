#!/usr/bin/env bash
# Installs the Debian packages that Passline builds and tests with.
# Idempotent: installs only what is missing. Works as root or through sudo.
#   install-deps.sh         everything: the game, its tests and benchmarks, the web page and its
#                           browser tests, the fuzz targets (scripts/test.sh, .ci/run)
#   install-deps.sh --game  the game and the simulator only (scripts/play.sh): about a tenth of it
set -euo pipefail

case "${1:-}" in
  "") profile=all ;;
  --game) profile=game ;;
  *) echo "install-deps: unknown option '$1' (use --game, or nothing for everything)" >&2; exit 2 ;;
esac

# The game and the simulator.
packages=(
  cmake g++ pkg-config
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri
  libstb-dev fonts-dejavu-core
  libglm-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev libspdlog-dev
  libcli11-dev
)
if [ "$profile" = all ]; then
  packages+=(
    # the tests and benchmarks (window tests under Xvfb)
    xvfb xauth libgtest-dev libgmock-dev libbenchmark-dev
    # the web page and its browser tests
    emscripten chromium
    # the fuzz targets (scripts/fuzz.sh, scripts/check-deep.sh)
    clang-14 libclang-rt-14-dev
  )
  # node and npm, unless a node of its own (with its npm) is already installed
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
else
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "install-deps: missing ${missing[*]}; run this script as root or install sudo" >&2
    exit 1
  fi
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "$profile" = game ] && exit 0

# npm packages of the web build, as package-lock.json pins them (no install scripts: only
# their files are used).
cd "$(dirname "$0")/.."
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  echo "install-deps: npm ci"
  npm ci --ignore-scripts --no-audit --no-fund
fi
