#!/bin/sh
# CTest's browser test: builds the web build (scripts/web), installs puppeteer-core from npm into
# the build folder and plays the page in headless Chromium. Exits 77 (skipped) where Emscripten or
# Chromium is not installed; scripts/deps-web installs them.
#   run.sh SOURCE_DIR WORK_DIR
set -eu
source_dir=$1
work=$2
for tool in em++ chromium node npm; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "browser test: $tool is not installed (scripts/deps-web installs it); skipped"
    exit 77
  fi
done
started=$(date +%s)
"$source_dir/scripts/web" build
# The compiler settings first: a call that loses its by-value arguments breaks the game anywhere.
node "$source_dir/build/web-cmake/apps/web/tail_call_check.js"
built=$(date +%s)
mkdir -p "$work"
cp "$source_dir/tests/web/package.json" "$source_dir/tests/web/BrowserTest.mjs" "$work/"
(cd "$work" && npm install --no-audit --no-fund --loglevel=error)
node "$work/BrowserTest.mjs" "$source_dir/build/web" "$work/level-1.png" "$work/end-card.png"
echo "browser test: the web build took $((built - started)) s, the browser test $(($(date +%s) - built)) s"
