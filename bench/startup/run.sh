#!/usr/bin/env bash
# Whole-process start-up time: from exec to the first presented frame, and to
# a clean exit, over several headless runs of a scene. Usage:
#   bench/startup/run.sh [SCENE] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
scene=${1:-Demo}
runs=${2:-10}
game=build/bin/slidora
script=$(mktemp)
data=$(mktemp -d)
trap 'rm -rf "$script" "$data"' EXIT
echo "quit" >"$script"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
first=() total=()
for _ in $(seq "$runs"); do
  rm -rf "$data"/*
  start=$(date +%s%N)
  log=$("$game" --headless --data-dir "$data" --scene "$scene" --script "$script" 2>&1)
  end=$(date +%s%N)
  first+=("$(sed -n 's/.*first frame presented \([0-9.]*\) ms.*/\1/p' <<<"$log")")
  total+=("$(( (end - start) / 1000000 ))")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "scene $scene, $runs runs: first frame presented $(median "${first[@]}") ms after main (median);" \
     "whole process until exit $(median "${total[@]}") ms (median)"
