#!/usr/bin/env bash
# Peak resident memory of a whole headless play: launch, the main menu,
# level selection, the first LEVELS levels of the easy pack solved through
# real drags (solutions from slidora-levels), the win panel after each, back
# to level selection and the main menu. Usage: bench/memory/run.sh [LEVELS] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
levels=${1:-10}
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
script=$work/play.script
{
  echo "frames 2"
  echo "wait 3.4"
  echo "expect-active all_mainMenu true"
  echo "tap btnStart"
  echo "wait 1.2"
  echo "tap btneasy"
  echo "wait 0.7"
  echo "tap level1"
  echo "wait 1.3"
  echo "tap btnGotIt"
  level=0
  while IFS= read -r answer; do
    level=$((level + 1))
    echo "expect-text lb_level $level"
    # [[x,y,cells],...] -> one drag-block a move
    sed 's/.*"solution":\[\[//; s/\]\]}//; s/\],\[/\n/g' <<<"$answer" | tr ',' ' ' | sed 's/^/drag-block /'
    echo "wait 2.2"
    echo "expect-active panelWin true"
    echo "wait 1.2"
    if [ "$level" -lt "$levels" ]; then echo "tap bg/btnConti"; echo "wait 2"; fi
    # The third win asks for a rating: "Later" closes the dialog.
    if [ "$level" -eq 3 ] && [ "$levels" -gt 3 ]; then echo "tap btnLater"; echo "wait 1"; fi
  done < <(head -n "$levels" resources/slidora/0.txt | build/bin/slidora-levels solve)
  echo "tap btnLevels"
  echo "wait 1.6"
  echo "key back"
  echo "wait 1.5"
  echo "expect-active all_mainMenu true"
  echo "quit"
} >"$script"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
peaks=()
for _ in $(seq "$runs"); do
  rm -rf "$work/data"
  out=$(/usr/bin/time -v build/bin/slidora --headless --adverts never --data-dir "$work/data" --script "$script" 2>&1) ||
    { echo "$out" | grep -v "^\s" | tail -5 >&2; exit 1; }
  peaks+=("$(sed -n 's/.*Maximum resident set size (kbytes): //p' <<<"$out")")
done
median=$(printf '%s\n' "${peaks[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
awk -v k="$median" -v n="$levels" -v r="$runs" 'BEGIN {
  printf "a play of %d levels with menus: peak memory %.1f MiB (median of %d; goal < 64 MiB)\n", n, k / 1024, r }'
