#!/usr/bin/env bash
# `cpack -G DEB` in the build folder makes a Debian package of the installed
# layout, whose dependencies dpkg-shlibdeps computed from the libraries the
# programs link (versions included), plus the font and SDL_mixer. Prints the
# package's control data.
#   package.sh BUILD_DIR APP_ID
set -uo pipefail
build=$1
app_id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(find "$work" -maxdepth 1 -name 'slidora_*.deb')
[ -n "$deb" ] || { cat "$work/cpack.log"; fail "no package was written"; }
dpkg-deb -I "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
# Computed: the libraries linked, each with the version its symbols need.
for needed in "libc6 (>=" "libstdc++6 (>=" "libsdl2-2.0-0 (>=" "libsdl2-image-2.0-0 (>=" "libsdl2-ttf-2.0-0 (>=" \
              "libsqlite3-0 (>=" "libbox2d2" "fonts-dejavu-core" "libsdl2-mixer-2.0-0"; do
  grep -qF "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/slidora ./usr/bin/slidora-levels ./usr/share/slidora/scenes/list.json \
            "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml" \
            "./usr/share/icons/hicolor/256x256/apps/$app_id.png" ./usr/share/man/man6/slidora.6.gz; do
  grep -qF " $file" <<<"$contents" || fail "the package lacks $file"
done
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
