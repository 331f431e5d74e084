#!/usr/bin/env bash
# Runs the random-input explorer for each seed given, each from a fresh data
# folder, and fails at the first seed whose walk broke something (its output,
# with the shortest script that shows the fault, is printed).
#   run-seeds.sh GAME ADVERTS STEPS SEED...
set -uo pipefail
game=$1 adverts=$2 steps=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for seed in "$@"; do
  if ! output=$("$game" --monkey "$seed" --monkey-steps "$steps" --adverts "$adverts" --data-dir "$work/data-$seed" 2>"$work/stderr-$seed"); then
    echo "$output"
    echo "--- the game's log of the walk (last lines):"
    tail -n 40 "$work/stderr-$seed"
    exit 1
  fi
  echo "$output"
done
