#!/usr/bin/env bash
# Runs one end-to-end script headless against the game, in a fresh data
# folder, from screenshots/ beside the game's bin/ folder (build/screenshots/ for
# build/bin/slidora), so screenshots land there.
# GAME and SCRIPT may be relative to the folder it is called from.
#   run-script.sh GAME SCRIPT            passes when the script passes
#   run-script.sh GAME SCRIPT --fails    passes when the script fails, printing
#                                        the line named by "#!fails-at: N"
# A line "#!args: ..." in the script adds options for the game (--scene Demo).
set -uo pipefail
game=$(realpath "$1")
script=$(realpath "$2")
mode=${3:-}
args=$(sed -n 's/^#!args: *//p' "$script" | head -n 1 | tr -d '\r')
# SLIDORA_SCRIPT_DATA keeps the data folder of an earlier run (a relaunch).
if [ -n "${SLIDORA_SCRIPT_DATA:-}" ]; then
  data=$SLIDORA_SCRIPT_DATA
else
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
fi
shots="$(dirname "$game")/../screenshots"
mkdir -p "$shots"
cd "$shots"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# shellcheck disable=SC2086
output=$("$game" --headless --data-dir "$data" $args --script "$script" 2>&1)
code=$?
if [ "$mode" = "--fails" ]; then
  line=$(sed -n 's/^#!fails-at: *//p' "$script" | head -n 1)
  if [ "$code" -eq 1 ] && grep -q "$(basename "$script"):$line:" <<<"$output"; then
    echo "script failed at line $line as expected"
    exit 0
  fi
  echo "$output"
  echo "expected exit code 1 at line $line, got $code"
  exit 1
fi
if [ "$code" -ne 0 ]; then echo "$output"; fi
exit "$code"
