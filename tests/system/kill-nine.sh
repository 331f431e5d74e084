#!/usr/bin/env bash
# The game killed with SIGKILL at random moments while it wins levels and
# spends hints, at least 20 times, restarted on the same store each time. Each
# run continues where the stored progress stands. After every kill: no value
# read from the store just before the kill went back (levels passed and
# solved only rise, hints left only fall), no key was lost, and the store was
# never moved aside.
#   kill-nine.sh GAME
set -uo pipefail
game=$1
levels="$(dirname "$game")/slidora-levels"
source_dir=$(realpath "$(dirname "$0")/../..")
pack="$source_dir/resources/slidora/0.txt"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
store="$data/prefs.sqlite"
RANDOM=${KILL_NINE_SEED:-14}

# Every stored key and value, one "key|value" a line; nothing before the first run.
snapshot() {
  [ -f "$store" ] || return 0
  sqlite3 -readonly "file:$store?mode=ro" "SELECT key || '|' || value FROM prefs ORDER BY key" 2>/dev/null
}
value() { sed -n "s/^$2|//p" <<<"$1"; }

# Each key of `before` is in `after`; the rising keys did not fall, the hints
# did not rise. One awk over both snapshots: a run's checks cost two processes,
# not one per key (the store holds a key per level).
compare() {
  awk '
    function split_line(line) { bar = index(line, "|"); key = substr(line, 1, bar - 1); val = substr(line, bar + 1) }
    function whole(n) { return n ~ /^-?[0-9]+$/ }
    FNR == NR { if (index($0, "|")) { split_line($0); after[key] = val }; next }
    index($0, "|") {
      split_line($0)
      if (!(key in after) || after[key] == "") { printf "\"%s\" (%s) was lost\n", key, val; exit 1 }
      new = after[key]
      if (key ~ /^(levelPassed|slidora_)/ && !(whole(new) && whole(val) && new + 0 >= val + 0)) {
        printf "\"%s\" went back from %s to %s\n", key, val, new; exit 1
      }
      if (key == "tipRemain" && !(whole(new) && whole(val) && new + 0 <= val + 0)) {
        printf "\"%s\" rose from %s to %s\n", key, val, new; exit 1
      }
    }' <(printf '%s\n' "$2") <(printf '%s\n' "$1")
}

kills=0
runs=0
last=""
# A run that ends before its kill counts no kill; on a busy machine most runs
# can, so the run limit leaves room for twenty kills.
while [ "$kills" -lt 20 ] && [ "$runs" -lt 200 ]; do
  runs=$((runs + 1))
  passed=$(value "$last" levelPassed0)
  passed=${passed:-0}
  hints=$(value "$last" tipRemain)
  first=$((passed < 50 ? passed + 1 : 1))
  script="$data/run.script"
  "$levels" soak-script --difficulty 0 --from "$first" --passed "$passed" "$pack" >"$script" || exit 1
  # While hints are left, the run spends one first and lays the level out again.
  if [ "${hints:-3}" -gt 0 ]; then
    sed -i '0,/^frames 3$/s//frames 3\ntap btnTip\nwait 0.4\ntap bg\/btnYes\nwait 0.4\ntap btnRetry\nframes 2/' "$script"
  fi
  "$game" --headless --data-dir "$data" --scene Game --adverts never --difficulty 0 --level "$first" --script "$script" >"$data/run.log" 2>&1 &
  pid=$!
  sleep "0.$((RANDOM % 6))$((RANDOM % 10))"
  before=$(snapshot)
  if kill -9 "$pid" 2>/dev/null; then
    wait "$pid" 2>/dev/null
    kills=$((kills + 1))
  else
    wait "$pid"
    code=$?
    if [ "$code" -ne 0 ]; then cat "$data/run.log"; echo "run $runs failed with $code before the kill"; exit 1; fi
  fi
  after=$(snapshot)
  if ! compare "$before" "$after"; then echo "after kill $kills (run $runs)"; exit 1; fi
  if ! compare "$last" "$after"; then echo "against the start of run $runs"; exit 1; fi
  if grep -q "moved it aside\|could not be used" "$data/run.log" || ls "$data" | grep -q corrupt; then
    cat "$data/run.log"; ls -l "$data"; echo "the store was moved aside in run $runs"; exit 1
  fi
  last=$after
done
[ "$kills" -ge 20 ] || { echo "only $kills kills in $runs runs"; exit 1; }
echo "$kills kills in $runs runs; progress: $(value "$last" levelPassed0) levels passed, $(value "$last" tipRemain) hints left"
