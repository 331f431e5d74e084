#!/usr/bin/env bash
# Time to a proven endless level per difficulty (N levels each, default 21)
# and to the daily puzzle per weekday (W weeks from 2026-12-28, default 8):
# median and worst, and the longest single step of a search (what one slice
# of a browser frame must hold), on one core (SLIDORA_BENCH_CORE, default 0):
# natively (g++ -O2) and as the browser runs it (em++ -O2 to WebAssembly with
# -fexceptions as the game's browser build, run by node's V8, the engine of
# chromium). Both builds take the puzzle and text sources alone. Prints one
# JSON line per build.
#   bench/fresh-levels/run.sh [N] [W]
set -euo pipefail
root=$(realpath "$(dirname "$0")/../..")
out="$root/build/bench-fresh-levels"
mkdir -p "$out"
count=${1:-21}
weeks=${2:-8}
core=${SLIDORA_BENCH_CORE:-0}
sources=("$root"/bench/fresh-levels/fresh_level_times.cc "$root"/src/puzzle/*.cpp "$root"/src/text/*.cpp)
g++ -std=c++20 -O2 -DNDEBUG -I"$root/src" "${sources[@]}" -o "$out/native" -pthread
echo "native: $(taskset -c "$core" "$out/native" "$count" "$weeks" 2>/dev/null || "$out/native" "$count" "$weeks")"
if command -v em++ >/dev/null; then
  export NODE_PATH=/usr/share/nodejs
  # nlohmann-json copied aside, so the compiler never sees the host's
  # /usr/include (whose C library headers are not emcc's).
  mkdir -p "$out/include"
  rm -rf "$out/include/nlohmann" && cp -r /usr/include/nlohmann "$out/include/nlohmann"
  em++ -std=c++20 -O2 -DNDEBUG -fexceptions -I"$root/src" -isystem "$out/include" "${sources[@]}" -sALLOW_MEMORY_GROWTH=1 \
    -sENVIRONMENT=node -o "$out/wasm.js"
  # Node's fetch cannot read a file path; without it the module reads its .wasm from disk.
  run=(node --no-experimental-fetch "$out/wasm.js" "$count" "$weeks")
  echo "browser (wasm in node): $(taskset -c "$core" "${run[@]}" 2>/dev/null || "${run[@]}")"
else
  echo "no em++: the WebAssembly figures need Debian's emscripten"
fi
