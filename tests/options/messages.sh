#!/usr/bin/env bash
# A bad option value stops the game with exit code 1 and one line on stderr
# naming the option and what it takes; nothing else is printed and no data
# folder is made. --version prints the project's version.
#   messages.sh GAME VERSION
set -uo pipefail
game=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SLIDORA_DATA_DIR=$work/data

# arguments (one word a |-separated field) -> the one line expected
cases=(
  "--level|0                                 => --level must be 1..50 for difficulty 0"
  "--difficulty|3|--level|51                 => --level must be 1..50 for difficulty 3"
  "--level|-1                                => --level must be 1..50 for difficulty 0"
  "--level|seven                             => --level must be 1..50 for difficulty 0"
  "--level|99999999999999999999              => --level must be 1..50 for difficulty 0"
  "--difficulty|5|--level|1                  => --difficulty must be 0..4"
  "--difficulty|-1                           => --difficulty must be 0..4"
  "--difficulty|1.5                          => --difficulty must be 0..4"
  "--today|2026-02-30                        => --today must be a date YYYY-MM-DD"
  "--today|28.12.2026                        => --today must be a date YYYY-MM-DD"
  "--adverts|sometimes                       => --adverts must be never, always or settings"
  "--script|$work/no-such.script             => --script must be a file that exists: $work/no-such.script"
  "--no-such-option                          => The following argument was not expected: --no-such-option (--help lists the options)"
)
failed=0
for case in "${cases[@]}"; do
  words=$(sed 's/ *=>.*//' <<<"$case")
  expected=$(sed 's/^.*=> //' <<<"$case")
  IFS='|' read -r -a args <<<"$words"
  out=$("$game" --headless "${args[@]}" 2>"$work/stderr")
  code=$?
  err=$(cat "$work/stderr")
  if [ "$code" -ne 1 ] || [ "$err" != "$expected" ] || [ -n "$out" ]; then
    echo "FAIL ${args[*]}: exit $code"
    echo "  stderr:   $err"
    echo "  stdout:   $out"
    echo "  expected: $expected"
    failed=1
  fi
done
if [ -e "$work/data" ]; then
  echo "FAIL a refused run made the data folder"
  failed=1
fi

out=$("$game" --version 2>&1)
if [ "$out" != "slidora $version" ]; then
  echo "FAIL --version printed \"$out\", expected \"slidora $version\""
  failed=1
fi
exit "$failed"
