#!/usr/bin/env bash
# Set up, build and run every test (unit tests and headless end-to-end scripts).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
ctest --preset release -j "$(nproc)"
