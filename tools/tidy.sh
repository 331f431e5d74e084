#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the C++ sources of
# src/ (or those a regex names), with the compile commands of the sanitizer
# build (clang; `cmake --preset debug` first). Fails on any finding.
#   tools/tidy.sh [JOBS] [PATH-REGEX]     (default: 4 jobs, every source of src/)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-4}
filter=${2:-'/src/.*\.cpp$'}
[ -f build-debug/compile_commands.json ] || { echo "no build-debug/compile_commands.json: run cmake --preset debug" >&2; exit 2; }
command -v run-clang-tidy >/dev/null || { echo "run-clang-tidy is not installed (Debian package clang-tidy)" >&2; exit 2; }
# The precompiled headers must exist for the compile commands to be read.
cmake --build build-debug --target slidora_platform slidora_puzzle >/dev/null
run-clang-tidy -quiet -p build-debug -j "$jobs" "$filter"
