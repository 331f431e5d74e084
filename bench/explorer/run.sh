#!/usr/bin/env bash
# The random-input explorer's long run: SEEDS seeds of STEPS steps each in
# one advert mode, run side by side on JOBS cores. Prints the steps per
# second (all steps over the wall time, and per core) and the first failing
# seed with its fault, if any. Usage:
#   bench/explorer/run.sh [SEEDS] [STEPS] [ADVERTS] [JOBS]
# Defaults: 200 seeds, 10000 steps, adverts "settings", 4 jobs. SLIDORA_GAME
# names another build of the game (a copy beside build/bin/slidora, so that a
# long run is not changed under it by a rebuild).
set -uo pipefail
cd "$(dirname "$0")/../.."
seeds=${1:-200}
steps=${2:-10000}
adverts=${3:-settings}
jobs=${4:-4}
game=${SLIDORA_GAME:-$PWD/build/bin/slidora}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
start=$(date +%s.%N)
seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c \
  'cd "$1" && mkdir -p "s{}" && cd "s{}" && "$2" --monkey {} --monkey-steps "$3" --adverts "$4" --data-dir "$1/s{}/data" >out.txt 2>/dev/null; echo $? >code.txt' \
  _ "$work" "$game" "$steps" "$adverts"
end=$(date +%s.%N)
wall=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
# The processor time of every walk (user and system, the game's worker
# threads included): steadier than the wall time on a shared machine.
times >"$work/times.txt"
cpu=$(tail -n 1 "$work/times.txt" | awk '{ n = 0; for (i = 1; i <= NF; ++i) { split($i, t, "m"); n += t[1] * 60 + t[2] } print n }')
failed=0 first="" list=""
for s in $(seq 1 "$seeds"); do
  if [ "$(cat "$work/s$s/code.txt")" != 0 ]; then
    failed=$((failed + 1))
    [ -z "$first" ] && first=$s
    list="$list $s"
  fi
done
total=$((seeds * steps))
printf 'explorer: %d seeds x %d steps (adverts %s) in %.1f s on %d cores: %.0f steps/s, %.0f steps/s per core\n' \
  "$seeds" "$steps" "$adverts" "$wall" "$jobs" "$(awk -v t="$total" -v w="$wall" 'BEGIN { print t / w }')" \
  "$(awk -v t="$total" -v w="$wall" -v j="$jobs" 'BEGIN { print t / w / j }')"
printf 'explorer: %.1f s of processor time: %.0f steps per processor second\n' "$cpu" \
  "$(awk -v t="$total" -v c="$cpu" 'BEGIN { print (c > 0 ? t / c : 0) }')"
if [ -n "$first" ]; then
  echo "explorer: $failed seeds failed ($list ); the first is seed $first:"
  cat "$work/s$first/out.txt"
  # SLIDORA_BENCH_KEEP names a folder that keeps every failing seed's output.
  if [ -n "${SLIDORA_BENCH_KEEP:-}" ]; then
    mkdir -p "$SLIDORA_BENCH_KEEP"
    for s in $list; do cp "$work/s$s/out.txt" "$SLIDORA_BENCH_KEEP/seed-$s.txt"; done
  fi
  exit 1
fi
echo "explorer: every seed held"
