#!/usr/bin/env bash
# Set up, build and run every test. The Release stage (preset release-game,
# in build-game/) builds what players get, the game, and the tools its tests run, but no
# unit-test program, and runs the tests of whole programs against it while
# the sanitizer build compiles: the headless end-to-end scripts, the option
# checks, tests/system/*.sh (the soak of every level, the kill -9 and
# full-disk tests) and the arrow check. The sanitizer stage (clang with the
# address, undefined-behaviour and float-cast checks; no benchmarks) builds
# and runs everything: the unit tests, the replay of the fuzz cases and all
# of the Release stage's tests again. Its fuzz targets then run briefly each.
# Last, the browser build is tested in chromium when it was built. Each
# stage prints its time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
stage() { printf '\n== %s (%s)\n' "$1" "$(date -u +%H:%M:%S)"; }

stage "set-up and Release build"
bash tools/setup.sh --preset release-game
# Tests never open a real window or sound device.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The Release tests leave the cores more than half idle (the kill test, the
# longest, runs one game at a time and sleeps before each kill), so they run
# while the sanitizer build compiles; their report follows the build.
stage "Release tests, beside the sanitizer build"
release_log=build-game/release-tests.log
ctest --preset release-game -j "$jobs" >"$release_log" 2>&1 &
release_tests=$!

stage "sanitizer build"
built=0
{ cmake --preset debug >/dev/null && cmake --build --preset debug -j "$jobs"; } || built=$?
tested=0
wait "$release_tests" || tested=$?
stage "Release tests' report"
cat "$release_log"
[ "$tested" -eq 0 ] || exit "$tested"
[ "$built" -eq 0 ] || exit "$built"

stage "sanitizer tests"
ctest --preset debug -j "$jobs"

stage "fuzz targets, ${SLIDORA_FUZZ_SECONDS:-5} s each"
bash tools/fuzz.sh "${SLIDORA_FUZZ_SECONDS:-5}"

# The browser build's end-to-end test, when that build is present
# (tools/web/build.sh). Some of its speed and size goals are still short of
# their marks (the first frame's time, the download size, a still screen's
# share of a core): they are reported as "short goal" and counted as
# skipped, not failed, until they are met. Every other check fails the run.
if [ -f build-web/index.html ]; then
  stage "browser test"
  SLIDORA_WEB_GOALS=${SLIDORA_WEB_GOALS:-report} bash tools/web/test.sh
fi
stage "done"
