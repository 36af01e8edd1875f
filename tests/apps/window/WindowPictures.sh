#!/bin/sh
# The game in a window under a virtual X server: the bot plays level 1 while the game writes
# pictures of the tray, a held room and the finished house; then the pictures are checked.
#   WindowPictures.sh HOUSE CHECKER CONTENT_DIR OUT_DIR XVFB_RUN_SH
# Exits 77 (skipped) where xvfb-run is not installed.
set -u
house=$1 checker=$2 content=$3 out=$4 xvfb=$5
rm -rf "$out"
mkdir -p "$out"
sh "$xvfb" "$house" --autoplay 1 --windowed 540x960 --data-dir "$out/data" --content-dir "$content" \
    --screenshot-at "tray:$out/tray.png" --screenshot-at "held:$out/held.png" --screenshot-at "won:$out/won.png"
status=$?
if [ "$status" -eq 77 ]; then exit 77; fi
if [ "$status" -ne 0 ]; then
    echo "house exited with $status"
    exit 1
fi
exec "$checker" --content "$content" --tray "$out/tray.png" --held "$out/held.png" --won "$out/won.png"
