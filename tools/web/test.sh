#!/usr/bin/env bash
# Tests the browser build in build-web/ end to end in Debian's chromium,
# headless (tools/web/e2e.mjs): the loading screen, the main menu, level
# selection and level 1 drawn as the desktop draws them, level 1 solved by
# touch and by mouse, progress kept across a reload, sound on the first touch,
# the back key stepping back one screen at a time; a mouse lighting buttons
# and the hand cursor over them; the manifest, the icons,
# offline play from the service worker, the download size, the first frame's
# time, a still screen that draws nothing, query strings, Quit, Copy and a
# second tab. Before it, the file server's own test (serve.test.mjs). Needs
# tools/web/build.sh first; installs chromium,
# node and the test's npm package when missing. Pictures of the desktop build
# (build/bin/slidora, else build-game/bin/slidora, when built) are taken
# first, for comparison.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

if [ ! -f build-web/index.html ] || [ ! -f build-web/slidora.wasm ]; then
  echo "No browser build in build-web/: run tools/web/build.sh first." >&2
  exit 1
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
missing=()
for p in chromium nodejs npm; do
  # nodejs from another source may bring npm along.
  if [ "$p" = npm ] && command -v npm >/dev/null; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# playwright-core drives the system's chromium; it never downloads a browser.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
if [ ! -d tools/web/node_modules/playwright-core ] ||
   [ tools/web/package-lock.json -nt tools/web/node_modules/.package-lock.json ]; then
  (cd tools/web && npm ci --no-audit --no-fund --loglevel=error)
fi

# The file server's own checks: only the page's files, compressed copies, validators.
node --test tools/web/serve.test.mjs

desktop=
for folder in build build-game; do
  if [ -x "$folder/bin/slidora" ]; then desktop=$folder; break; fi
done
if [ -n "$desktop" ]; then
  bash tools/run-script.sh "$root/$desktop/bin/slidora" tools/web/desktop-shots.script
  export SLIDORA_DESKTOP_SHOTS="$root/$desktop/screenshots"
  # The daily puzzle's record as the desktop build makes it.
  export SLIDORA_DESKTOP_LEVELS="$root/$desktop/bin/slidora-levels"
else
  echo "No desktop build in build/ or build-game/: the pictures are not compared with the desktop's."
fi

CHROMIUM=$(command -v chromium) node tools/web/e2e.mjs
