#!/usr/bin/env bash
# The game on a full disk, imitated by a file-size limit of zero: it reads the
# progress a first run stored, plays on with writes that fail, and exits
# normally instead of being killed by SIGXFSZ. The store is never moved aside.
#   file-size-limit.sh GAME
set -uo pipefail
game=$1
here=$(dirname "$(realpath "$0")")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
run() { "$game" --headless --data-dir "$data" --scene Game --adverts never --difficulty 0 --level 1 --script "$here/win-first-level.script"; }

run >"$data/first.txt" 2>&1 || { cat "$data/first.txt"; echo "the first run failed"; exit 1; }
before=$(md5sum <"$data/prefs.sqlite")
# The output goes through a pipe: a file would not grow under the limit either.
output=$( (ulimit -f 0; run) 2>&1)
code=$?
if [ "$code" -ne 0 ]; then
  echo "$output"
  echo "the run on a full disk exited with $code"
  exit 1
fi
grep -q "can be read but not written" <<<"$output" || { echo "$output"; echo "no log line says why writes will not stick"; exit 1; }
[ "$(md5sum <"$data/prefs.sqlite")" = "$before" ] || { echo "the store file changed"; exit 1; }
if ls "$data" | grep -q corrupt; then ls -l "$data"; echo "the store was moved aside"; exit 1; fi
echo "the game ran on a full disk and kept the store"
