#!/usr/bin/env bash
# Installs the Debian packages that Passline builds and tests with.
# Idempotent: installs only what is missing. Works as root or through sudo.
set -euo pipefail

packages=(
  cmake g++ pkg-config
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri xvfb xauth
  libstb-dev fonts-dejavu-core
  libglm-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev libspdlog-dev
  libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the web page and its browser tests
  emscripten chromium python3-fonttools
  # the fuzz targets (scripts/fuzz.sh, scripts/check-deep.sh)
  clang-14 libclang-rt-14-dev
)
# node and npm, unless a node of its own (with its npm) is already installed
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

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

# npm packages of the web build, as package-lock.json pins them (no install scripts: only
# their files are used).
cd "$(dirname "$0")/.."
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  echo "install-deps: npm ci"
  npm ci --ignore-scripts --no-audit --no-fund
fi
