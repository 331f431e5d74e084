#!/usr/bin/env bash
# CPU share of an idle window: the game is started with a window under Xvfb
# on a scene (default: the game screen, whose count changes once a second),
# left alone, and its user + system CPU time over SECONDS is divided by
# SECONDS. Repeated RUNS times; prints each run and the median. Usage:
#   bench/idle/run.sh [SCENE] [SECONDS] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/../.."
scene=${1:-Game}
seconds=${2:-10}
runs=${3:-3}
game=$PWD/build/bin/slidora
[ -x "$game" ] || { echo "build the game first: $game" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (bash tools/setup.sh installs xvfb)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/measure.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
game=$1 scene=$2 seconds=$3 data=$4
echo "$EPOCHREALTIME" >"$data.exec"
"$game" --data-dir "$data" --scene "$scene" >/dev/null 2>&1 &
pid=$!
# Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep 2  # start-up and the scene's opening tweens are not idle time
kill -0 "$pid" 2>/dev/null || { echo "the game exited early" >&2; exit 1; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
kill "$pid"
wait "$pid" 2>/dev/null || true
echo $(( after - before ))
INNER
chmod +x "$work/measure.sh"

hz=$(getconf CLK_TCK)
shares=() firsts=()
for run in $(seq "$runs"); do
  rm -rf "$work/data"
  used=$(xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1080x1920x24}" "$work/measure.sh" "$game" "$scene" "$seconds" "$work/data")
  share=$(awk -v t="$used" -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * t / hz / s}')
  # From exec to the log line of the first presented frame (log times are wall-clock milliseconds).
  stamp=$(sed -n 's/^\[\([^]]*\)\].*first frame presented.*/\1/p' "$work/data/slidora.log" | tail -1)
  first=$(awk -v a="$(cat "$work/data.exec")" -v b="$(date -d "$stamp" +%s.%N)" 'BEGIN {printf "%.1f", (b - a) * 1000}')
  # The loop's own count (a debug line every 10 s): how often a still screen wakes.
  rate=$(sed -n 's/.*\] \([0-9.]*\) frames per second.*/\1/p' "$work/data/slidora.log" | tail -1)
  echo "run $run: $share % of a core over $seconds s, ${rate:-?} frames a second;" \
       "first frame on screen $first ms after exec"
  shares+=("$share") firsts+=("$first")
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "scene $scene, idle window under Xvfb: median $(median "${shares[@]}") % of a core (goal < 2 %);" \
     "first frame $(median "${firsts[@]}") ms after exec (goal 100 ms); load average $(cut -d' ' -f1-3 /proc/loadavg)"
