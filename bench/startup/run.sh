#!/usr/bin/env bash
# Whole-process start-up against a bare SDL2 program (bench/startup/bare.c,
# built here): the wall time from exec to exit of a headless run that draws
# one frame and quits, and the peak resident memory of that run, as medians
# over several runs, and their ratios. The game keeps its data folder from
# run to run, as on a player's phone after the first launch; the first
# launch (which creates the store) is timed separately. The same bare
# program built again against every library the game loads shows how much
# of the gap is only the loading of those libraries (the floor no game code
# can go below). Usage:
#   bench/startup/run.sh [SCENE] [RUNS]
# SCENE defaults to the first of the scene list (the loading screen).
set -euo pipefail
cd "$(dirname "$0")/../.."
scene=${1:-}
runs=${2:-15}
game=build/bin/slidora
bare=build/bench/startup-bare
mkdir -p "$(dirname "$bare")"
if [ ! -x "$bare" ] || [ bench/startup/bare.c -nt "$bare" ]; then
  # shellcheck disable=SC2046
  cc -O2 -o "$bare" bench/startup/bare.c $(pkg-config --cflags --libs sdl2)
fi
# The bare program again, loading every library the game names.
floor=build/bench/startup-floor
if [ ! -x "$floor" ] || [ "$game" -nt "$floor" ] || [ bench/startup/bare.c -nt "$floor" ]; then
  needed=$(readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/-l:\1/p')
  # shellcheck disable=SC2046,SC2086
  cc -O2 -o "$floor" bench/startup/bare.c $(pkg-config --cflags sdl2) -Wl,--no-as-needed $needed
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One drawn frame (a pixel check that any colour passes), then quit.
printf 'expect-pixel 360 640 000000 255\nquit\n' >"$work/script"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
args=(--headless --data-dir "$work/data" --script "$work/script")
[ -n "$scene" ] && args+=(--scene "$scene")

# Microseconds from exec to exit of "$@" (no fork for the clock itself).
elapsed() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  local end=$EPOCHREALTIME
  echo $(( ${end/./} - ${start/./} ))
}
# Peak resident memory in KiB.
peak() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

gameTimes=() bareTimes=() gameMem=() bareMem=() first=() fresh=() floorTimes=() floorMem=()
# Warm the page cache, then alternate the two so load changes hit both alike.
elapsed "$bare" >/dev/null; elapsed "$game" "${args[@]}" >/dev/null
for _ in $(seq "$runs"); do
  bareTimes+=("$(elapsed "$bare")")
  floorTimes+=("$(elapsed "$floor")")
  gameTimes+=("$(elapsed "$game" "${args[@]}")")
  first+=("$(sed -n 's/.*first frame presented \([0-9.]*\) ms.*/\1/p' "$work/data/slidora.log" 2>/dev/null | tail -1)")
  bareMem+=("$(peak "$bare")")
  floorMem+=("$(peak "$floor")")
  gameMem+=("$(peak "$game" "${args[@]}")")
  mv "$work/data" "$work/kept"
  fresh+=("$(elapsed "$game" "${args[@]}")")
  rm -rf "$work/data"; mv "$work/kept" "$work/data"
done
bt=$(median "${bareTimes[@]}") gt=$(median "${gameTimes[@]}")
bm=$(median "${bareMem[@]}") gm=$(median "${gameMem[@]}")
lt=$(median "${floorTimes[@]}") lm=$(median "${floorMem[@]}")
echo "scene ${scene:-(first)}, $runs runs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v bt="$bt" -v gt="$gt" -v bm="$bm" -v gm="$gm" -v lt="$lt" -v lm="$lm" -v ff="$(median "${first[@]}")" -v ft="$(median "${fresh[@]}")" 'BEGIN {
  printf "start to exit: game %.1f ms, bare SDL2 %.1f ms, ratio %.2f (goal <= 1.3)\n", gt / 1000, bt / 1000, gt / bt
  printf "peak memory:   game %.1f MiB, bare SDL2 %.1f MiB, ratio %.2f (goal <= 1.5)\n", gm / 1024, bm / 1024, gm / bm
  printf "floor, the bare program loading the game'"'"'s libraries: %.1f ms (ratio %.2f), %.1f MiB (ratio %.2f)\n", lt / 1000, lt / bt, lm / 1024, lm / bm
  printf "first launch (a new store): game %.1f ms, ratio %.2f\n", ft / 1000, ft / bt
  printf "first frame presented %s ms after main (median, from the log)\n", ff
}'
