#!/usr/bin/env bash
# Regenerates the five shipped level packs resources/slidora/0.txt .. 4.txt and
# checks them. The packs depend only on the seed (default 1), not on the
# machine or its number of cores; on 15 cores a run takes about half an hour,
# most of it spent on the hardest levels of difficulty 4.
#   tools/make-packs.sh [SEED]        BUILD_DIR=build by default
set -euo pipefail
cd "$(dirname "$0")/.."
seed="${1:-1}"
build="${BUILD_DIR:-build}"
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$build" --target slidora-levels
"$build/bin/slidora-levels" generate-packs resources/slidora --seed "$seed"
"$build/bin/slidora-levels" check resources/slidora/0.txt resources/slidora/1.txt resources/slidora/2.txt \
  resources/slidora/3.txt resources/slidora/4.txt
