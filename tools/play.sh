#!/usr/bin/env bash
# Set up, build the game and its level tool (slidora-levels, which the
# README's level editor section runs), and start the game. Extra arguments
# go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh slidora slidora-levels
exec build/bin/slidora "$@"
