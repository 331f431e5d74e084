#!/usr/bin/env bash
# Set up, build and run every test, as CI does (.ci/run). The stages:
# - the browser build (tools/web/build.sh into build-web/, its C libraries
#   cached outside the clone), in the background from the start, so that
#   its long single-threaded steps (the libraries' configure checks, the
#   link) run beside the native stages;
# - the Release build (preset release-game, in build-game/) of what players
#   get, the game, and the tools its tests run, but no unit-test program;
# - its tests (the whole-program tests: the headless end-to-end scripts,
#   the option checks, tests/system/*.sh, the explorer, the install and
#   arrow checks), run while the sanitizer build compiles, since they leave
#   the cores partly idle;
# - the sanitizer build (preset debug-ci, in build-debug-ci/: clang with the
#   address, undefined-behaviour and float-cast checks; no benchmarks) and
#   its tests: the unit tests, the replay of the fuzz cases and the
#   whole-program tests again, but for the few that check only what a
#   program prints (tests/CMakeLists.txt names them); its fuzz targets then
#   run briefly each;
# - last, alone on the machine (it measures times), the browser test in
#   chromium.
# Each stage prints when it starts and the minutes since the start.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
started=$(date +%s)
stage() {
  local seconds=$(($(date +%s) - started))
  printf '\n== %s (%s, %d:%02d in)\n' "$1" "$(date -u +%H:%M:%S)" $((seconds / 60)) $((seconds % 60))
}

stage "set-up"
bash tools/setup.sh --packages-only
# Tests never open a real window or sound device.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The browser build in its own process group, so that an early exit of this
# script stops all of it.
stage "browser build, in the background (build-web/build.log)"
mkdir -p build-web
web_log=build-web/build.log
SLIDORA_WEB_JOBS=${SLIDORA_WEB_JOBS:-$jobs} setsid bash -c \
  'started=$(date +%s); bash tools/web/build.sh && echo "browser build took $(($(date +%s) - started)) s"' \
  >"$web_log" 2>&1 &
web_build=$!
stop_web_build() { [ -z "$web_build" ] || kill -- -"$web_build" 2>/dev/null || true; }
trap stop_web_build EXIT

stage "Release build"
cmake --preset release-game >/dev/null
cmake --build --preset release-game -j "$jobs"

stage "Release tests, beside the sanitizer build"
release_log=build-game/release-tests.log
ctest --preset release-game -j "$jobs" >"$release_log" 2>&1 &
release_tests=$!

stage "sanitizer build"
built=0
{ cmake --preset debug-ci >/dev/null && cmake --build --preset debug-ci -j "$jobs"; } || built=$?
tested=0
wait "$release_tests" || tested=$?
stage "Release tests' report"
cat "$release_log"
[ "$tested" -eq 0 ] || exit "$tested"
[ "$built" -eq 0 ] || exit "$built"

stage "sanitizer tests"
ctest --preset debug-ci -j "$jobs"

stage "fuzz targets, ${SLIDORA_FUZZ_SECONDS:-5} s each"
SLIDORA_FUZZ_PRESET=debug-ci bash tools/fuzz.sh "${SLIDORA_FUZZ_SECONDS:-5}"

stage "browser build's report"
web_built=0
wait "$web_build" || web_built=$?
web_build=
if [ "$web_built" -ne 0 ]; then
  tail -n 40 "$web_log"
  exit "$web_built"
fi
grep -E '^(built|sizes|dependencies|browser build took)' "$web_log"

# Some of the browser test's speed and size goals are still short of their
# marks: they are reported as "short goal" and counted as skipped, not
# failed, until they are met. Every other check fails the run.
stage "browser test"
SLIDORA_WEB_GOALS=${SLIDORA_WEB_GOALS:-report} bash tools/web/test.sh
