#!/usr/bin/env bash
# `cmake --install` into a fresh prefix lays out what a Linux desktop looks
# for, and the installed game, started from an unrelated folder with no hint
# of where it came from, finds its resources in its own prefix: it plays and
# wins a level there.
#   prefix.sh BUILD_DIR SOURCE_DIR APP_ID
set -uo pipefail
build=$(realpath "$1")
source_dir=$(realpath "$2")
app_id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "cmake --install"; }

expected=(
  bin/slidora bin/slidora-levels
  share/slidora/scenes/list.json share/slidora/slidora/0.txt share/slidora/lang/en.txt
  share/slidora/sound/bgmusic.ogg share/slidora/icons/slidora-128.png
  "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
  "share/icons/hicolor/48x48/apps/$app_id.png" "share/icons/hicolor/128x128/apps/$app_id.png"
  "share/icons/hicolor/256x256/apps/$app_id.png" "share/icons/hicolor/512x512/apps/$app_id.png"
  share/man/man6/slidora.6.gz share/man/man1/slidora-levels.1.gz
)
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
# Nothing meant for the repository's editors, no build or test files.
unexpected=$(cd "$prefix" && find . -type f \( -name '*.md' -o -name 'test_*' -o -name '*.script' -o -name 'slidora-assets' \))
[ -z "$unexpected" ] || fail "installed but not for players: $unexpected"
# Each icon is the size its folder says.
for size in 48 128 256 512; do
  header=$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | tr -d ' \n')
  [ "$header" = "$(printf '%08x%08x' "$size" "$size")" ] || fail "the ${size}x${size} icon is another size ($header)"
done
# One application id throughout: the file names, the AppStream id and the
# entry it launches, the entry's icon and window class.
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
entry=$prefix/share/applications/$app_id.desktop
grep -q "<id>$app_id</id>" "$metainfo" || fail "the AppStream id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "AppStream launches another entry"
grep -qx "Icon=$app_id" "$entry" || fail "the desktop entry names another icon"
grep -qx "StartupWMClass=$app_id" "$entry" || fail "the desktop entry expects another window class"
grep -qx "Exec=slidora" "$entry" || fail "the desktop entry starts something else"
version=$("$prefix/bin/slidora" --version | sed -n 's/^slidora \([0-9][0-9.]*\)$/\1/p')
[ -n "$version" ] || fail "installed --version"
grep -q "<release version=\"$version\"" "$metainfo" || fail "AppStream's release is not version $version"
"$prefix/bin/slidora-levels" --version | grep -qx "slidora-levels $version" || fail "slidora-levels --version"
if command -v man >/dev/null; then
  for page in share/man/man6/slidora.6.gz share/man/man1/slidora-levels.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
  done
fi

# From another folder, with nothing pointing at the source tree.
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere" || exit 1
unset SLIDORA_RESOURCES SLIDORA_DATA_DIR
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if ! output=$("$prefix/bin/slidora" --headless --data-dir "$work/data" --scene Game --adverts never \
    --difficulty 0 --level 1 --script "$source_dir/tests/system/win-first-level.script" 2>&1); then
  echo "$output"
  fail "the installed game did not win level 1"
fi
grep -q "resources in $prefix/share/slidora" "$work/data/slidora.log" ||
  { cat "$work/data/slidora.log"; fail "the installed game took its resources from elsewhere"; }
"$prefix/bin/slidora-levels" check "$prefix/share/slidora/slidora/0.txt" >/dev/null || fail "installed slidora-levels check"
echo "installed into a fresh prefix; the game won level 1 from $elsewhere"
