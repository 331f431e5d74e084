#!/usr/bin/env bash
# Set up, build and start the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh slidora
exec build/bin/slidora "$@"
