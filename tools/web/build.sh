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
# The cache is shared by every clone and worktree on the machine, which may
# hold different recipes (a branch trying new flags, main with the old ones).
# So each library is built into a folder named by a hash of its recipe (the
# recipe function's own text, the helper it uses, the compiler's version and
# the hashes of the libraries it builds on): a changed recipe gets a new
# folder and is built once, an unchanged one is reused, and two recipes never
# overwrite each other. The game links from a prefix assembled from those
# folders, named by their hashes together.
#   $deps/src/PACKAGE            Debian's unpacked source (read only once unpacked)
#   $deps/lib/NAME-HASH/prefix   one library, installed
#   $deps/set-HASH/prefix        every library and the header-only ones together
# A lock per folder: a second build of the same recipe waits for the first
# and then finds it done; builds of different recipes run side by side.
mkdir -p "$deps/src" "$deps/lib"
emcc_version=$(emcc --version | head -n 1)
declare -A key lib

# Holds an exclusive lock on FILE for the rest of the calling shell, on file
# descriptor FD; says so when it has to wait.
lock() {
  local fd=$1 file=$2
  eval "exec $fd>\"\$file\""
  if ! flock -n "$fd"; then
    echo "waiting for another build holding $file"
    flock "$fd"
  fi
}

# Unpacks a Debian source package once; prints its folder.
source_of() {
  local package=$1 dir=$deps/src/$1
  (
    lock 7 "$deps/src/$package.lock"
    if [ ! -f "$dir/.unpacked" ]; then
      rm -rf "$dir" && mkdir -p "$dir"
      (cd "$dir" && apt-get source -qq "$package" >/dev/null 2>&1) ||
        { echo "apt-get source $package failed" >&2; exit 1; }
      touch "$dir/.unpacked"
    fi
  ) || return 1
  find "$dir" -mindepth 1 -maxdepth 1 -type d ! -name '.*' | head -n 1
}

# Configures, builds and installs one CMake project into $into.
cmake_dep() {
  local package=$1
  shift
  local src
  src=$(source_of "$package") || return 1
  emcmake cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$into" -DCMAKE_FIND_ROOT_PATH="$into" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log"; return 1; }
  cmake --build "$work/build" -j "$jobs" >>"$work/build.log" 2>&1 &&
    cmake --install "$work/build" >>"$work/build.log" 2>&1 ||
    { tail -n 30 "$work/build.log"; return 1; }
  basename "$src" >"$work/source"
}

# The recipes. Each runs with $work (its folder), $into (its prefix) and
# ${lib[NAME]} (the prefix of a library it builds on, named in build_lib).
recipe_freetype() {
  cmake_dep freetype \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BROTLI=ON
}
recipe_sdl2() {
  cmake_dep libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}
recipe_sdl2_ttf() {
  cmake_dep libsdl2-ttf \
    -DCMAKE_PREFIX_PATH="${lib[sdl2]};${lib[freetype]}" -DSDL2_DIR="${lib[sdl2]}/lib/cmake/SDL2" \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DFREETYPE_LIBRARY="${lib[freetype]}/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="${lib[freetype]}/include/freetype2"
}
recipe_sdl2_image() {
  cmake_dep libsdl2-image \
    -DCMAKE_PREFIX_PATH="${lib[sdl2]}" -DSDL2_DIR="${lib[sdl2]}/lib/cmake/SDL2" \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
}
recipe_sdl2_mixer() {
  cmake_dep libsdl2-mixer \
    -DCMAKE_PREFIX_PATH="${lib[sdl2]}" -DSDL2_DIR="${lib[sdl2]}/lib/cmake/SDL2" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF
}
recipe_box2d() {
  cmake_dep box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
}
# SQLite's configure cannot cross-compile: it runs natively only to make the
# one-file amalgamation, which emcc then compiles.
recipe_sqlite() {
  local src
  src=$(source_of sqlite3) || return 1
  mkdir -p "$work/build" "$into/lib" "$into/include"
  (
    cd "$work/build" &&
      "$src/configure" --disable-tcl >configure.log 2>&1 &&
      make sqlite3.c >make.log 2>&1 &&
      emcc -O2 -c sqlite3.c -o sqlite3.o -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 &&
      emar rcs "$into/lib/libsqlite3.a" sqlite3.o &&
      cp sqlite3.h sqlite3ext.h "$into/include/"
  ) || { echo "SQLite failed; logs in $work/build" >&2; return 1; }
  basename "$src" >"$work/source"
}

# Builds library NAME by its recipe unless a build of the same recipe is in
# the cache; DEPS are the libraries it builds on. Sets key[NAME] and lib[NAME].
build_lib() {
  local name=$1 dep
  shift
  local k
  k=$({
    declare -f "recipe_$name" cmake_dep
    echo "$emcc_version"
    for dep; do echo "$dep ${key[$dep]}"; done
  } | sha256sum | cut -c 1-16)
  key[$name]=$k
  local dir=$deps/lib/$name-$k
  lib[$name]=$dir/prefix
  [ -f "$dir/done" ] && return 0
  (
    lock 8 "$deps/lib/$name-$k.lock"
    [ -f "$dir/done" ] && exit 0
    step "building $name (recipe $k)"
    # Built beside its final folder and moved in whole: an interrupted build
    # leaves nothing that looks finished. Installed files name their prefix,
    # so the prefix is the final path from the start, reached by a link.
    rm -rf "$dir" "$dir.tmp"
    mkdir -p "$dir.tmp"
    ln -sfn "$dir.tmp" "$dir"
    work=$dir.tmp into=$dir/prefix "recipe_$name" || exit 1
    rm "$dir" && mv "$dir.tmp" "$dir"
    touch "$dir/done"
  )
}

build_lib freetype
build_lib sdl2
build_lib sdl2_ttf sdl2 freetype
build_lib sdl2_image sdl2
build_lib sdl2_mixer sdl2
build_lib box2d
build_lib sqlite
libraries=(freetype sdl2 sdl2_ttf sdl2_image sdl2_mixer box2d sqlite)

# The prefix the game builds against: every library's files, and the
# header-only libraries copied so the compiler never sees the host's
# /usr/include (whose C library headers are not emcc's).
headers=$(dpkg-query -W -f='${Package} ${Version}\n' nlohmann-json3-dev libcli11-dev libspdlog-dev libfmt-dev)
set_key=$({
  for name in "${libraries[@]}"; do echo "$name ${key[$name]}"; done
  echo "$headers"
} | sha256sum | cut -c 1-16)
set_dir=$deps/set-$set_key
prefix=$set_dir/prefix
if [ ! -f "$set_dir/done" ]; then
  (
    lock 8 "$set_dir.lock"
    [ -f "$set_dir/done" ] && exit 0
    rm -rf "$set_dir" && mkdir -p "$prefix/include"
    for name in "${libraries[@]}"; do cp -a "${lib[$name]}/." "$prefix/"; done
    for dir in nlohmann CLI spdlog fmt; do cp -r "/usr/include/$dir" "$prefix/include/$dir"; done
    for name in "${libraries[@]}"; do
      echo "$name ${key[$name]} $(cat "$deps/lib/$name-${key[$name]}/source")"
    done >"$set_dir/libraries"
    touch "$set_dir/done"
  )
fi

# --- the game ---------------------------------------------------------------
step "building the game into build-web/"
# Configured again when the libraries' prefix moved (a recipe changed).
if [ ! -f "$out/game/build.ninja" ] ||
   ! grep -qxF "SLIDORA_WEB_PREFIX:PATH=$prefix" "$out/game/CMakeCache.txt"; then
  emcmake cmake -S tools/web -B "$out/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSLIDORA_WEB_PREFIX="$prefix" -DSLIDORA_WEB_OUT="$out" >/dev/null
fi
cmake --build "$out/game" -j "$jobs"

echo
echo "built: $(cd "$out" && ls -1 index.html slidora.js slidora.wasm slidora.data | tr '\n' ' ')"
echo "sizes: wasm $(stat -c %s "$out/slidora.wasm") B, data $(stat -c %s "$out/slidora.data") B," \
  "script $(stat -c %s "$out/slidora.js") B; gzip: $(cat "$out"/slidora.{wasm,data,js}.gz | wc -c) B in all"
echo "libraries ($set_dir):"
sed 's/^/  /' "$set_dir/libraries"
