#!/usr/bin/env bash
# The levels slidora-levels makes on request, as the game makes them: the
# daily puzzles of 14 consecutive dates and endless levels of every
# difficulty. Each printed line is checked by the level check, which solves
# it (the stored minimum must be the solver's, within the band) and asks the
# minimality rule (no block but the red one can go without changing the
# minimum); no puzzle may appear twice. Mondays need at most 10 moves,
# Saturdays at least 34; a date asked twice gives the same line; a date that
# is not one is refused.
#   fresh-levels.sh GAME
set -uo pipefail
levels="$(dirname "$1")/slidora-levels"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }
moves_of() { sed -n 's/.*"s":{"moves":\([0-9]*\)}}$/\1/p' <<<"$1"; }

band_min=(1 10 18 26 34)
band_max=(10 18 26 34 51)
weekday_difficulty=(0 1 2 2 3 4 1)  # Monday first

# 2026-12-28 is a Monday.
for i in $(seq 0 13); do
  date=$(date -u -d "2026-12-28 + $i days" +%F)
  line=$("$levels" daily "$date") || fail "daily $date failed"
  [ "$(wc -l <<<"$line")" -eq 1 ] || fail "daily $date printed more than one line"
  moves=$(moves_of "$line")
  [ -n "$moves" ] || fail "daily $date: no \"s\":{\"moves\":N} at the end: $line"
  weekday=$((i % 7))
  [ "$weekday" -ne 0 ] || [ "$moves" -le 10 ] || fail "Monday $date needs $moves moves"
  [ "$weekday" -ne 5 ] || [ "$moves" -ge 34 ] || fail "Saturday $date needs $moves moves"
  d=${weekday_difficulty[$weekday]}
  echo "$moves $line" >>"$work/daily-$d"
  echo "$date $moves moves (difficulty $d)"
done
[ "$("$levels" daily 2027-01-02)" = "$(grep -h '' "$work"/daily-4 | sed -n 1p | cut -d' ' -f2-)" ] ||
  fail "the same date gave another puzzle"

for d in 0 1 2 3 4; do
  "$levels" endless --difficulty "$d" --seed 5 --count 3 --threads 3 >"$work/endless" || fail "endless $d failed"
  [ "$(wc -l <"$work/endless")" -eq 3 ] || fail "endless $d printed $(wc -l <"$work/endless") lines"
  while read -r line; do echo "$(moves_of "$line") $line" >>"$work/endless-$d"; done <"$work/endless"
  [ "$("$levels" endless --difficulty "$d" --seed 5 --count 3 --threads 1)" = "$(cat "$work/endless")" ] ||
    fail "endless $d differs with another thread count"
done

# The check wants its levels ordered by moves; one file per band.
for d in 0 1 2 3 4; do
  cat "$work/daily-$d" "$work/endless-$d" 2>/dev/null | sort -n | cut -d' ' -f2- >"$work/band$d.txt"
  count=$(wc -l <"$work/band$d.txt")
  "$levels" check "$work/band$d.txt" --min "${band_min[$d]}" --max "${band_max[$d]}" --levels "$count" ||
    fail "band $d: the check refused a made level"
done
! "$levels" daily 2026-02-30 2>/dev/null || fail "2026-02-30 was taken for a date"
! "$levels" daily 28.12.2026 2>/dev/null || fail "28.12.2026 was taken for a date"
echo "every made level proven"
