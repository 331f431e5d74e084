#!/usr/bin/env bash
# The daily puzzles of 373 dates (from 2026-12-26, a year and a week) and 450
# endless levels (seeds 1 and 77, every difficulty) against the records the
# game has made from them so far: players share a day's puzzle and stored
# progress names it by date, so a faster search must make the very same
# levels. records.sha256 keeps each record line as the first 16 hex digits of
# its SHA-256 ("daily DATE HASH", "endless DIFFICULTY SEED INDEX HASH").
# Takes about a minute and a half on four cores.
#   bench/fresh-levels/same-records.sh [BUILD_DIR]          compare (build/ by default)
#   bench/fresh-levels/same-records.sh [BUILD_DIR] --write  write the file anew, only
#                                                           when other puzzles are meant
set -euo pipefail
here=$(realpath "$(dirname "$0")")
build=${1:-$here/../../build}
levels="$build/bin/slidora-levels"
jobs=${SLIDORA_BENCH_JOBS:-4}
[ -x "$levels" ] || { echo "no $levels: build first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hash16() { sha256sum | cut -c1-16; }
export -f hash16
export levels

dates=$(for i in $(seq 0 372); do date -u -d "2026-12-26 + $i days" +%F; done)
# shellcheck disable=SC2016
xargs -P "$jobs" -I{} bash -c 'echo "daily {} $("$levels" daily {} | hash16)"' <<<"$dates" | sort >"$work/daily"
for d in 0 1 2 3 4; do
  for seed in 1 77; do
    count=$([ "$seed" = 1 ] && echo 60 || echo 30)
    i=0
    while IFS= read -r line; do
      echo "endless $d $seed $i $(printf '%s\n' "$line" | hash16)"
      i=$((i + 1))
    done < <("$levels" endless --difficulty "$d" --seed "$seed" --count "$count" --threads "$jobs")
  done
done >"$work/endless"
cat "$work/daily" "$work/endless" >"$work/records"

if [ "${2:-}" = "--write" ]; then
  cp "$work/records" "$here/records.sha256"
  echo "wrote $(wc -l <"$work/records") records"
  exit 0
fi
if diff "$here/records.sha256" "$work/records" >"$work/diff"; then
  echo "same records: $(wc -l <"$work/records") levels"
else
  echo "records differ (< kept, > made now):"
  cat "$work/diff"
  exit 1
fi
