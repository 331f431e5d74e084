#!/usr/bin/env bash
# The soak of every level: slidora-levels writes, from the solver's
# solutions, the script that plays each shipped pack through real drags and
# the screens a player uses, checking the stored progress after every level;
# the game runs it headless. Passes when all 250 levels were won.
#   soak.sh GAME
set -uo pipefail
game=$1
levels="$(dirname "$game")/slidora-levels"
source_dir=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
won=0
start=$(date +%s%N)
for difficulty in 0 1 2 3 4; do
  script="$work/soak-$difficulty.script"
  "$levels" soak-script --difficulty "$difficulty" "$source_dir/resources/slidora/$difficulty.txt" >"$script" || exit 1
  mkdir -p "$work/data-$difficulty"
  args=$(sed -n 's/^#!args: *//p' "$script" | head -n 1)
  # shellcheck disable=SC2086
  if ! output=$("$game" --headless --data-dir "$work/data-$difficulty" $args --script "$script" 2>&1); then
    echo "$output" | grep -v "\[info\]" | tail -n 20
    echo "the soak of difficulty $difficulty failed"
    exit 1
  fi
  won=$((won + $(grep -c "level won: difficulty $difficulty " <<<"$output")))
done
elapsed=$((($(date +%s%N) - start) / 1000000))
echo "won $won levels in $((elapsed / 1000)).$((elapsed % 1000 / 100)) s"
[ "$won" -eq 250 ] || { echo "expected 250 wins"; exit 1; }
