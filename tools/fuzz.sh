#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz in the sanitizer build (the debug
# preset: clang, libFuzzer, address and undefined-behaviour checks) in
# build-debug/, and runs each for SECONDS
# (default 60) on its seeds, the shipped files of its kind, with the
# dictionary of the formats' keys. A crash input is kept in
# build-debug/fuzz/crashes/; copy it into tests/fuzz/cases/<target>/ with the mend,
# so that every test run replays it. Prints executions and crashes per
# target; exits 1 when any target crashed.
# FUZZ_WORKERS=N runs N processes per target at once on the same corpus.
# SLIDORA_FUZZ_PRESET names another sanitizer preset whose folder is
# build-PRESET (CI's debug-ci, in build-debug-ci/).
# Targets run side by side, one per core (up to 6) divided by the workers.
#   tools/fuzz.sh [SECONDS] [TARGET...]
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
preset=${SLIDORA_FUZZ_PRESET:-debug}
build=build-$preset
work=$build/fuzz
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is missing (tools/setup.sh installs it)" >&2
  exit 1
fi
cmake --preset "$preset" >/dev/null || exit 1
cmake --build --preset "$preset" -j "$jobs" --target fuzz_all || exit 1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

targets=("$@")
if ((${#targets[@]} == 0)); then
  while read -r name _; do targets+=("$name"); done <"$build/fuzz-seeds.txt"
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$work/crashes"
# One target's run: its workers on its corpus; the exit code of the last
# worker that failed lands in $work/$name.code.
fuzz_target() {
  local name=$1 code=0 pid lines pack split_seeds worker seeds corpus pids=()
  read -r -a seeds <<<"$(sed -n "s/^$name //p" "$build/fuzz-seeds.txt")"
  corpus="$work/corpus/$name"
  mkdir -p "$corpus"
  # Whole packs make slow inputs: the record targets start from single
  # lines, the pack check from packs of three levels.
  case "$name" in
    record_*|pack_check)
      lines=1
      [ "$name" = pack_check ] && lines=3
      split_seeds="$work/seeds/$name"
      rm -rf "$split_seeds"
      mkdir -p "$split_seeds"
      for pack in "${seeds[@]}"/*.txt; do
        split -l "$lines" -d -a 3 "$pack" "$split_seeds/$(basename "$pack" .txt)-"
      done
      seeds=("$split_seeds")
      ;;
  esac
  rm -f "$work/$name"-*.log
  for ((worker = 0; worker < ${FUZZ_WORKERS:-1}; ++worker)); do
    "$build/bin/fuzz_$name" "$corpus" "${seeds[@]}" "tests/fuzz/cases/$name" \
      -dict=tests/fuzz/formats.dict -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/crashes/$name-" \
      >"$work/$name-$worker.log" 2>&1 &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || code=$?; done
  echo "$code" >"$work/$name.code"
}

# The targets run side by side, as many at once as their workers leave
# cores for; each is single-threaded, so each still gets its seconds.
slots=$((jobs / ${FUZZ_WORKERS:-1}))
((slots > 0)) || slots=1
for name in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= slots)); do wait -n || true; done
  rm -f "$work/$name.code"
  fuzz_target "$name" &
done
wait

failed=0
total=0
printf '%-18s %12s %8s\n' target executions crashes
for name in "${targets[@]}"; do
  code=$(cat "$work/$name.code" 2>/dev/null || echo 1)
  log="$work/$name.log"
  cat "$work/$name"-*.log >"$log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | awk '{ s += $1 } END { print s }')
  crashes=$(ls "$work/crashes" | grep -cE "^$name-(crash|leak|timeout|oom)-" || true)
  printf '%-18s %12s %8s\n' "$name" "${runs:-?}" "$crashes"
  total=$((total + ${runs:-0}))
  if [ "$code" -ne 0 ] || [ "$crashes" -ne 0 ]; then
    failed=1
    grep -m 5 -E "ERROR|SUMMARY|Test unit written" "$log" >&2
  fi
done
printf '%-18s %12s\n' all "$total"
exit "$failed"
