#!/usr/bin/env bash
# Builds the game for the browser into build-web/: index.html, slidora.js,
# slidora.wasm and slidora.data (the resources and the DejaVu font).
#
# Everything comes from Debian: emcc from the "emscripten" package, and the C
# libraries (FreeType, SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, SQLite, Box2D)
# compiled with emcc from Debian's source packages, once, into a cache
# ($SLIDORA_WEB_DEPS, default ~/.cache/slidora-web). Header-only libraries
# (nlohmann-json, spdlog, fmt) are copied from their -dev packages; the page
# reads its options without CLI11 (src/app/CommandLine.cpp).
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
  nlohmann-json3-dev libspdlog-dev libfmt-dev fonts-dejavu-core
  fonttools sox libsox-fmt-base zopfli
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
# Every library is compiled for size (the page downloads every byte before
# its first frame) and as LLVM bitcode (-flto), so the game's link optimises
# across the libraries and keeps only what the game reaches.
size_flags="-Oz -DNDEBUG -flto"
recipe_freetype() {
  # The game's fonts are TrueType with a Unicode character map, drawn
  # anti-aliased without hinting (TTF_HINTING_NONE): the TrueType driver,
  # its tables and the smooth and mono renderers are all it needs; not the
  # other font formats' drivers, the glyph-name tables, the auto-hinter,
  # the distance-field renderers, nor in the TrueType driver the hinting
  # interpreter, font variations, embedded bitmaps, colour layers, SVG
  # glyphs, compressed (WOFF) and Macintosh resource-fork fonts.
  mkdir -p "$work/config"
  cat >"$work/config/slidora-ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
  cat >"$work/config/slidora-ftoption.h" <<'OPTIONS'
#include <freetype/config/ftoption.h>
#undef TT_CONFIG_OPTION_BYTECODE_INTERPRETER
#undef TT_USE_BYTECODE_INTERPRETER
#undef TT_CONFIG_OPTION_SUBPIXEL_HINTING
#undef TT_SUPPORT_SUBPIXEL_HINTING_INFINALITY
#undef TT_SUPPORT_SUBPIXEL_HINTING_MINIMAL
#undef TT_CONFIG_OPTION_GX_VAR_SUPPORT
#undef TT_CONFIG_OPTION_EMBEDDED_BITMAPS
#undef TT_CONFIG_OPTION_COLOR_LAYERS
#undef TT_SUPPORT_COLRV1
#undef TT_CONFIG_OPTION_POSTSCRIPT_NAMES
#undef FT_CONFIG_OPTION_POSTSCRIPT_NAMES
#undef FT_CONFIG_OPTION_ADOBE_GLYPH_LIST
#undef FT_CONFIG_OPTION_SVG
#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_MAC_FONTS
#undef FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK
OPTIONS
  cmake_dep freetype \
    -DCMAKE_C_FLAGS_RELEASE="$size_flags -I$work/config -DFT_CONFIG_MODULES_H='<slidora-ftmodule.h>' -DFT_CONFIG_OPTIONS_H='<slidora-ftoption.h>'" \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BROTLI=ON
}
# SDL2's configure compiles and links a test program for each of its 159
# checks (the headers and functions of emcc's C library, the compiler's
# flags), one after the other: five minutes of one core in an empty cache.
# Their results are kept in tools/web/sdl2-checks.cmake for one emcc, one
# SDL2 source and one set of the recipe's options, and given to the
# configure as its initial cache (-C), so that it runs none of them and
# configures exactly as it would have. With another emcc, source or options
# the checks run as before, and their results are written beside the build
# (checks.cmake) to replace the file with.
sdl2_checks=$root/tools/web/sdl2-checks.cmake
# The line of the checks' file that names what its results hold for.
checks_made_for() {
  local source=$1
  shift
  echo "# made for: $emcc_version; $source; options $(printf '%s\n' "$@" | sha256sum | cut -c 1-16)"
}
# The results of a configure's checks, from its cache: every internal entry
# but CMake's own (the check macros keep nothing else there).
checks_of() {
  local cache=$1 made_for=$2
  echo "# The results of SDL2's configure checks, for the emcc, SDL2 source and recipe options"
  echo "# named below; tools/web/build.sh gives them to the configure as its initial cache and,"
  echo "# when they were made for something else, runs the checks and writes their results beside the build."
  echo "$made_for"
  sed -n 's/^\([A-Za-z0-9_]*\):INTERNAL=\(.*\)$/\1 \2/p' "$cache" |
    grep -vE '^(CMAKE_|_GNUInstallDirs_|FIND_PACKAGE_MESSAGE_DETAILS_)' |
    while read -r name value; do echo "set($name \"$value\" CACHE INTERNAL \"\")"; done
}
recipe_sdl2() {
  # Without what a browser page never has or the game never asks for:
  # joysticks, game controllers and their mapping table, haptics, sensors,
  # battery state, locales, the base/preference path lookup, the disk
  # writer sound driver, the offscreen and dummy video drivers, SDL's own
  # assertions, the software renderer (the page draws with WebGL), YUV
  # pictures and run-length-encoded surfaces. Video (touch, mouse, keyboard,
  # clipboard), sound, timers, URLs, shared objects and every blitter stay.
  local options=(-DCMAKE_C_FLAGS_RELEASE="$size_flags -DSDL_VIDEO_RENDER_SW=0 -DSDL_HAVE_YUV=0 -DSDL_HAVE_RLE=0"
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
    -DSDL_LOCALE=OFF -DSDL_FILESYSTEM=OFF -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF -DSDL_DUMMYVIDEO=OFF
    -DSDL_ASSERTIONS=disabled)
  local src made_for known=()
  src=$(source_of libsdl2) || return 1
  made_for=$(checks_made_for "$(basename "$src")" "${options[@]}")
  if grep -qxF "$made_for" "$sdl2_checks"; then
    known=(-C "$sdl2_checks")
  else
    echo "SDL2's configure runs its checks: tools/web/sdl2-checks.cmake holds none $made_for"
  fi
  cmake_dep libsdl2 "${known[@]}" "${options[@]}" || return 1
  if ((${#known[@]} == 0)); then
    checks_of "$work/build/CMakeCache.txt" "$made_for" >"$work/checks.cmake"
    echo "their results: $work/checks.cmake"
  fi
}
recipe_sdl2_ttf() {
  cmake_dep libsdl2-ttf -DCMAKE_C_FLAGS_RELEASE="$size_flags" \
    -DCMAKE_PREFIX_PATH="${lib[sdl2]};${lib[freetype]}" -DSDL2_DIR="${lib[sdl2]}/lib/cmake/SDL2" \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DFREETYPE_LIBRARY="${lib[freetype]}/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="${lib[freetype]}/include/freetype2"
}
recipe_sdl2_image() {
  # Every picture of the game is a PNG.
  cmake_dep libsdl2-image -DCMAKE_C_FLAGS_RELEASE="$size_flags" \
    -DCMAKE_PREFIX_PATH="${lib[sdl2]}" -DSDL2_DIR="${lib[sdl2]}/lib/cmake/SDL2" \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF
}
recipe_sdl2_mixer() {
  # Every sound of the game is Ogg Vorbis, played as a chunk (no music).
  cmake_dep libsdl2-mixer -DCMAKE_C_FLAGS_RELEASE="$size_flags" \
    -DCMAKE_PREFIX_PATH="${lib[sdl2]}" -DSDL2_DIR="${lib[sdl2]}/lib/cmake/SDL2" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF
}
recipe_box2d() {
  cmake_dep box2d -DCMAKE_C_FLAGS_RELEASE="$size_flags" -DCMAKE_CXX_FLAGS_RELEASE="$size_flags" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
}
# SQLite's configure cannot cross-compile: it runs natively only to make the
# one-file amalgamation, which emcc then compiles. The features the game's
# statements never use are left out; the parser and the keyword table are
# generated with the same options, as SQLite needs for them to hold. Kept:
# PRAGMAs (quick_check and table_info among them), upserts, WITHOUT ROWID
# and AUTOINCREMENT tables, subqueries, the date functions, in-memory
# databases and the rollback journal (the page never uses a write-ahead log).
recipe_sqlite() {
  local src
  src=$(source_of sqlite3) || return 1
  local options="-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL
    -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_PROGRESS_CALLBACK
    -DSQLITE_OMIT_TRACE -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_COMPLETE
    -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_INCRBLOB -DSQLITE_OMIT_BLOB_LITERAL -DSQLITE_OMIT_DECLTYPE
    -DSQLITE_OMIT_JSON -DSQLITE_OMIT_WINDOWFUNC -DSQLITE_OMIT_CTE -DSQLITE_OMIT_GENERATED_COLUMNS
    -DSQLITE_OMIT_TRIGGER -DSQLITE_OMIT_VIEW -DSQLITE_OMIT_VIRTUALTABLE -DSQLITE_OMIT_ALTERTABLE
    -DSQLITE_OMIT_ANALYZE -DSQLITE_OMIT_REINDEX -DSQLITE_OMIT_VACUUM
    -DSQLITE_OMIT_AUTOVACUUM -DSQLITE_OMIT_FOREIGN_KEY -DSQLITE_OMIT_EXPLAIN -DSQLITE_OMIT_COMPOUND_SELECT
    -DSQLITE_OMIT_INTROSPECTION_PRAGMAS -DSQLITE_OMIT_DESERIALIZE -DSQLITE_OMIT_LOCALTIME
    -DSQLITE_OMIT_TCL_VARIABLE -DSQLITE_OMIT_AUTOMATIC_INDEX -DSQLITE_OMIT_POPEN
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_MAX_EXPR_DEPTH=0 -DSQLITE_UNTESTABLE"
  options=$(echo $options)
  mkdir -p "$work/build" "$into/lib" "$into/include"
  (
    cd "$work/build" &&
      "$src/configure" --disable-tcl >configure.log 2>&1 &&
      make sqlite3.c OPTS="$options" >make.log 2>&1 &&
      emcc $size_flags $options -c sqlite3.c -o sqlite3.o &&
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
    [ "$name" != sdl2 ] || { declare -f checks_made_for checks_of; cat "$sdl2_checks"; }
    echo "$emcc_version $size_flags"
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
headers=$(dpkg-query -W -f='${Package} ${Version}\n' nlohmann-json3-dev libspdlog-dev libfmt-dev)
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
    for dir in nlohmann spdlog fmt; do cp -r "/usr/include/$dir" "$prefix/include/$dir"; done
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
