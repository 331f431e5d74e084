#!/usr/bin/env bash
# Builds the game for the browser into build-web/: index.html, slidora.js,
# slidora.wasm and slidora.data (the resources and the DejaVu font).
#
# Everything comes from Debian: emcc from the "emscripten" package, and the C
# libraries (FreeType, SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, SQLite, Box2D)
# compiled with emcc from Debian's source packages, once, into a cache
# ($SLIDORA_WEB_DEPS, default ~/.cache/slidora-web). Header-only libraries
# (nlohmann-json, CLI11, spdlog, fmt) are copied from their -dev packages.
# Safe to run again: finished steps are skipped.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
out=${SLIDORA_WEB_OUT:-$root/build-web}
deps=${SLIDORA_WEB_DEPS:-$HOME/.cache/slidora-web}
prefix=$deps/prefix
jobs=${SLIDORA_WEB_JOBS:-8}
export NODE_PATH=/usr/share/nodejs
# Debian's emcc works from a frozen cache of system libraries; another cache
# folder would be empty and unusable.
unset EM_CACHE

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
step() { printf '\n== %s\n' "$*"; }

# --- packages ---------------------------------------------------------------
packages=(
  emscripten cmake ninja-build dpkg-dev tcl nodejs
  nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev fonts-dejavu-core
  fonttools sox libsox-fmt-base
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  step "installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# apt-get source needs the deb-src lists: a copy of each Debian "deb" entry.
have_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}
if ! have_deb_src; then
  step "adding deb-src entries to apt"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/slidora-deb-src.sources >/dev/null
  fi
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      $sudo tee /etc/apt/sources.list.d/slidora-deb-src.list >/dev/null
  fi
  $sudo apt-get update -qq
fi

# --- dependencies -----------------------------------------------------------
mkdir -p "$deps/src" "$deps/build" "$prefix/include" "$prefix/lib"
# The cache is shared by every clone on the machine: one build at a time
# fills it (another waits here), so no two builds write one library at once.
exec 8>"$deps/.lock"
if ! flock -n 8; then
  echo "waiting for another build of the browser build's libraries ($deps)"
  flock 8
fi

# Unpacks a Debian source package once; prints its folder.
source_of() {
  local package=$1 dir=$deps/src/$1
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$package" >/dev/null 2>&1) ||
      { echo "apt-get source $package failed" >&2; exit 1; }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Configures, builds and installs one CMake project into the prefix.
cmake_dep() {
  local name=$1 package=$2
  shift 2
  [ -f "$deps/build/$name.done" ] && return 0
  step "building $name (Debian source package $package)"
  local src
  src=$(source_of "$package")
  rm -rf "$deps/build/$name"
  emcmake cmake -S "$src" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build/$name.log" 2>&1 ||
    { tail -n 30 "$deps/build/$name.log"; exit 1; }
  cmake --build "$deps/build/$name" -j "$jobs" >>"$deps/build/$name.log" 2>&1 &&
    cmake --install "$deps/build/$name" >>"$deps/build/$name.log" 2>&1 ||
    { tail -n 30 "$deps/build/$name.log"; exit 1; }
  basename "$src" >"$deps/build/$name.done"
}

cmake_dep freetype freetype \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_ZLIB=ON \
  -DFT_DISABLE_BROTLI=ON
cmake_dep sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_dep sdl2_ttf libsdl2-ttf \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
cmake_dep sdl2_image libsdl2-image \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
cmake_dep sdl2_mixer libsdl2-mixer \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF
cmake_dep box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF

# SQLite's configure cannot cross-compile: it runs natively only to make the
# one-file amalgamation, which emcc then compiles.
if [ ! -f "$deps/build/sqlite.done" ]; then
  step "building SQLite (Debian source package sqlite3)"
  src=$(source_of sqlite3)
  rm -rf "$deps/build/sqlite" && mkdir -p "$deps/build/sqlite"
  (
    cd "$deps/build/sqlite"
    "$src/configure" --disable-tcl >configure.log 2>&1
    make sqlite3.c >make.log 2>&1
    emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
    cp sqlite3.h sqlite3ext.h "$prefix/include/"
  ) || { echo "SQLite failed; logs in $deps/build/sqlite" >&2; exit 1; }
  basename "$src" >"$deps/build/sqlite.done"
fi

# Header-only libraries, copied so the compiler never sees the host's
# /usr/include (whose C library headers are not emcc's). Copied again only
# when a package changes: fresh copies would rebuild the whole game.
headers=$(dpkg-query -W -f='${Package} ${Version}\n' nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev)
if [ "$(cat "$deps/build/headers.done" 2>/dev/null)" != "$headers" ]; then
  for dir in nlohmann CLI spdlog fmt; do
    rm -rf "$prefix/include/$dir" && cp -r "/usr/include/$dir" "$prefix/include/$dir"
  done
  echo "$headers" >"$deps/build/headers.done"
fi

flock -u 8

# --- the game ---------------------------------------------------------------
step "building the game into build-web/"
if [ ! -f "$out/game/build.ninja" ]; then
  emcmake cmake -S tools/web -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSLIDORA_WEB_PREFIX="$prefix" -DSLIDORA_WEB_OUT="$out" >/dev/null
fi
cmake --build "$out/game" -j "$jobs"

echo
echo "built: $(cd "$out" && ls -1 index.html slidora.js slidora.wasm slidora.data | tr '\n' ' ')"
echo "sizes: wasm $(stat -c %s "$out/slidora.wasm") B, data $(stat -c %s "$out/slidora.data") B," \
  "script $(stat -c %s "$out/slidora.js") B; gzip: $(cat "$out"/slidora.{wasm,data,js}.gz | wc -c) B in all"
echo "dependencies: $(cat "$deps"/build/{freetype,sdl2,sdl2_ttf,sdl2_image,sdl2_mixer,box2d,sqlite}.done | tr '\n' ' ')"
