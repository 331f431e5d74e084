#!/usr/bin/env bash
# Formats the C++ sources of src/ and tests/ in place with .clang-format.
#   tools/format.sh           formats every file
#   tools/format.sh --check   changes nothing; fails, naming each place, when a
#                             file is not formatted (clang-format --dry-run --Werror)
# CLANG_FORMAT names another clang-format program (default: clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
format=${CLANG_FORMAT:-clang-format}
command -v "$format" >/dev/null || { echo "$format is not installed (Debian package clang-format)" >&2; exit 2; }
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h')
if [ "${1:-}" = --check ]; then
  "$format" --dry-run --Werror "${files[@]}"
  echo "formatted: ${#files[@]} files"
else
  "$format" -i "${files[@]}"
fi
