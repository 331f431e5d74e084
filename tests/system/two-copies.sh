#!/usr/bin/env bash
# Two copies of the game on one data directory: the second is refused before
# it writes anything, with one line naming the folder and the running copy,
# and exit status 3. A copy killed with SIGKILL leaves no lock behind.
#   two-copies.sh GAME
set -uo pipefail
game=$1
data=$(mktemp -d)
work=$(mktemp -d)
first=""
cleanup() {
  if [ -n "$first" ]; then kill -CONT "$first" 2>/dev/null; kill -9 "$first" 2>/dev/null; fi
  rm -rf "$data" "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
echo "wait 3600" >"$work/long.script"
echo "quit" >"$work/quit.script"

"$game" --headless --data-dir "$data" --adverts never --script "$work/long.script" >"$work/first.txt" 2>&1 &
first=$!
# Until the first copy holds the lock and has opened its store and log.
for _ in $(seq 200); do
  if [ "$(cat "$data/slidora.lock" 2>/dev/null)" = "$first" ] && [ -s "$data/prefs.sqlite" ] && [ -s "$data/slidora.log" ]; then break; fi
  sleep 0.1
done
[ "$(cat "$data/slidora.lock" 2>/dev/null)" = "$first" ] || { cat "$work/first.txt"; echo "the first copy never took the lock"; exit 1; }
# Stopped, the first copy writes nothing more: any change now is the second's.
kill -STOP "$first"
snapshot() { (cd "$data" && find . -printf '%p %y %s %T@\n' | sort && find . -type f -exec md5sum {} + | sort); }
before=$(snapshot)

output=$("$game" --headless --data-dir "$data" --adverts never --script "$work/quit.script" 2>&1)
code=$?
after=$(snapshot)
[ "$code" -eq 3 ] || { echo "$output"; echo "the second copy exited with $code, not 3"; exit 1; }
[ "$(wc -l <<<"$output")" -eq 1 ] || { echo "$output"; echo "the second copy said more than one line"; exit 1; }
grep -qF "$data" <<<"$output" || { echo "$output"; echo "the line does not name the data directory"; exit 1; }
grep -qw "$first" <<<"$output" || { echo "$output"; echo "the line does not name the running copy ($first)"; exit 1; }
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after"); echo "the second copy changed the data directory"; exit 1; }
refused=$output

# A copy killed outright leaves a stale id in the lock file, but no lock.
kill -CONT "$first"
kill -9 "$first"
wait "$first" 2>/dev/null
first=""
output=$("$game" --headless --data-dir "$data" --adverts never --script "$work/quit.script" 2>&1)
code=$?
[ "$code" -eq 0 ] || { echo "$output"; echo "after the first copy was killed, a new one exited with $code"; exit 1; }
echo "the second copy was refused with: $refused"
