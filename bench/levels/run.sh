#!/usr/bin/env bash
# Whole-process time of the level tool solving a one-block puzzle: what a
# script that calls it once per line pays for each call. Usage:
#   bench/levels/run.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-50}
tool=build/bin/slidora-levels
line='{"b":[{"x":0,"y":0,"w":2,"h":1}],"e":{"x":2,"y":0},"w":2,"h":1}'
times=() floor=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  /bin/true <<<"$line"
  end=$(date +%s%N)
  floor+=("$(( (end - start) / 1000 ))")
  start=$(date +%s%N)
  answer=$("$tool" solve <<<"$line")
  end=$(date +%s%N)
  times+=("$(( (end - start) / 1000 ))")
done
[ "$answer" = '{"moves":0,"solution":[]}' ] || { echo "unexpected answer: $answer" >&2; exit 1; }
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
min() { printf '%s\n' "$@" | sort -n | head -1; }
echo "slidora-levels solve, one-block puzzle, $runs runs: median $(median "${times[@]}") us," \
     "fastest $(min "${times[@]}") us per process (starting /bin/true the same way: median $(median "${floor[@]}") us)"
