#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those still missing) and
# builds it in Release into build/. Safe to run again: it does only what is left.
# Arguments name the targets to build (default: everything, tests included);
# --preset NAME configures another preset instead (release-game: build-game/,
# without the unit-test programs, with warnings as errors); --packages-only
# installs the packages and builds nothing (CI, which builds next).
#   tools/setup.sh [--preset NAME] [--packages-only] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=release
build=1
while (($#)); do
  case "$1" in
    --preset) preset=$2; shift 2 ;;
    --packages-only) build=0; shift ;;
    *) break ;;
  esac
done

packages=(
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  nlohmann-json3-dev libsqlite3-dev libspdlog-dev libcli11-dev libbox2d-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core sox libsox-fmt-all xvfb xauth time
  clang libclang-rt-dev sqlite3 clang-format clang-tidy
  desktop-file-utils appstream dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

((build)) || exit 0
jobs=$(nproc)
cmake --preset "$preset" >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build --preset "$preset" -j "$jobs" "${targets[@]}"
