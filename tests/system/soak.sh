#!/usr/bin/env bash
# The soak of every level: slidora-levels writes, from the solver's
# solutions, one script that plays all five shipped packs from launch through
# the screens a player uses (main menu, level selection, each level by real
# drags, the win panel's Next, back to level selection after a difficulty's
# last level), checking the stored progress after every level; one headless
# game process runs it. Passes when all 250 levels were won.
#   soak.sh GAME
set -uo pipefail
game=$1
levels="$(dirname "$game")/slidora-levels"
source_dir=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
script="$work/soak.script"
"$levels" soak-all "$source_dir/resources/slidora" >"$script" || exit 1
args=$(sed -n 's/^#!args: *//p' "$script" | head -n 1)
start=$(date +%s%N)
# shellcheck disable=SC2086
if ! output=$("$game" --headless --data-dir "$work/data" $args --script "$script" 2>&1); then
  echo "$output" | grep -v "\[info\]" | tail -n 20
  echo "the soak failed"
  exit 1
fi
elapsed=$((($(date +%s%N) - start) / 1000000))
won=$(grep -c "level won: difficulty " <<<"$output")
echo "won $won levels in one process in $((elapsed / 1000)).$((elapsed % 1000 / 100)) s"
[ "$won" -eq 250 ] || { echo "expected 250 wins"; exit 1; }
