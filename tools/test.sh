#!/usr/bin/env bash
# Set up, build and run every test (unit tests and headless end-to-end scripts).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
# Tests never open a real window or sound device.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --preset release -j "$(nproc)"
# The browser build's end-to-end test, when that build is present.
if [ -f build-web/index.html ]; then bash tools/web/test.sh; fi
