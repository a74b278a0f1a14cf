#!/usr/bin/env bash
# Builds the web page into build-web/page (emscripten, WebAssembly + WebGL2).
#   scripts/web.sh                      build
#   scripts/web.sh --serve [--host ADDR] [--port N]
#                                       build, then serve the page (default 127.0.0.1:8080),
#                                       its precompressed .br and .gz copies to browsers that take them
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
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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
for path in "$page"/*; do
  case "$path" in *.br|*.gz) continue ;; esac
  f=$(basename "$path")
  raw=$(wc -c <"$path")
  # What a browser that takes Brotli is sent: the build's .br copy, else the file.
  sent=$raw
  [ -f "$path.br" ] && sent=$(wc -c <"$path.br")
  total=$((total + sent))
  printf '  %-24s %9d bytes, %9d sent\n' "$f" "$raw" "$sent"
done
printf 'web.sh: the page is in %s, %d KiB sent in all (Brotli where the build made a copy)\n' "$page" $((total / 1024))

if [ "$serve" -eq 1 ]; then
  exec node apps/passline-web/serve.mjs --root "$page" --host "$host" --port "$port"
fi
