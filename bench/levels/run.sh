#!/usr/bin/env bash
# Whole-process time of the level tool solving a one-block puzzle: what a
# script that calls it once per line pays for each call. Runs the tool RUNS
# times in a row (no subshell per run) and reports the mean per process, next
# to the cost of starting /bin/true the same way on this machine. Usage:
#   bench/levels/run.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-200}
tool=build/bin/slidora-levels
line='{"b":[{"x":0,"y":0,"w":2,"h":1}],"e":{"x":2,"y":0},"w":2,"h":1}'
answer=$("$tool" solve <<<"$line")
[ "$answer" = '{"moves":0,"solution":[]}' ] || { echo "unexpected answer: $answer" >&2; exit 1; }

per_run() {  # command... -> microseconds per run
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" <<<"$line" >/dev/null; done
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 / runs ))
}
tool_us=$(per_run "$tool" solve)
true_us=$(per_run /bin/true)
echo "slidora-levels solve, one-block puzzle: ${tool_us} us per process over $runs runs" \
     "(starting /bin/true the same way: ${true_us} us; load average $(cut -d' ' -f1 /proc/loadavg))"
