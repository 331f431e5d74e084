#!/usr/bin/env bash
# Set up, build and run every test: the unit tests, the headless end-to-end
# scripts, the whole-program tests and the soak of every level, first in
# Release, then again in the sanitizer build (clang with the address,
# undefined-behaviour and float-cast checks; no benchmarks), whose fuzz
# targets then run briefly each. Each stage prints its time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
stage() { printf '\n== %s (%s)\n' "$1" "$(date -u +%H:%M:%S)"; }

stage "set-up and Release build"
bash tools/setup.sh
# Tests never open a real window or sound device.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
stage "Release tests"
ctest --preset release -j "$jobs"

stage "sanitizer build"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
stage "sanitizer tests"
ctest --preset debug -j "$jobs"

stage "fuzz targets, ${SLIDORA_FUZZ_SECONDS:-5} s each"
bash tools/fuzz.sh "${SLIDORA_FUZZ_SECONDS:-5}"

# The browser build's end-to-end test, when that build is present.
if [ -f build-web/index.html ]; then
  stage "browser test"
  bash tools/web/test.sh
fi
stage "done"
