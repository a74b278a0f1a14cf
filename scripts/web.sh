#!/usr/bin/env bash
# Builds the web page into build-web/page (emscripten, WebAssembly + WebGL2).
#   scripts/web.sh                      build
#   scripts/web.sh --serve [--host ADDR] [--port N]
#                                       build, then serve the page (default 127.0.0.1:8080)
# The tools come from scripts/install-deps.sh (emscripten, node, npm) and `npm ci`.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --host) host="$2"; shift ;;
    --port) port="$2"; shift ;;
    -h|--help) sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done

for tool in emcc node npm; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "web.sh: $tool is not installed; run scripts/install-deps.sh" >&2
    exit 1
  fi
done

# SQLite's amalgamation and the test tools, exactly as package-lock.json pins them.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --ignore-scripts --no-audit --no-fund
fi

# Debian's emscripten runs its JavaScript optimiser with node, which finds Debian's acorn
# there only when node is not Debian's own.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs=${PASSLINE_JOBS:-$(nproc 2>/dev/null || echo 2)}
toolchain=$(dirname "$(readlink -f "$(command -v emcc)")")/cmake/Modules/Platform/Emscripten.cmake
[ -f "$toolchain" ] || toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build build-web -j"$jobs"

page=build-web/page
total=0
for f in index.html passline.js passline.wasm passline.data sw.js manifest.webmanifest icon-192.png icon-512.png; do
  raw=$(wc -c <"$page/$f")
  packed=$(gzip -9 -c "$page/$f" | wc -c)
  total=$((total + packed))
  printf '  %-22s %9d bytes, %9d gzipped\n' "$f" "$raw" "$packed"
done
printf 'web.sh: the page is in %s, %d KiB gzipped in all\n' "$page" $((total / 1024))

if [ "$serve" -eq 1 ]; then
  exec node apps/passline-web/serve.mjs --root "$page" --host "$host" --port "$port"
fi
