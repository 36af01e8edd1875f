#!/bin/sh
# The game in a window of one size under a virtual X server: the bot plays levels 1 to 3 while the
# game writes pictures of level 1's tray, its held room and its finished house; then the pictures
# are checked where the game's fit to that screen puts the board, the tray, the cards and the house.
#   WindowShape.sh HOUSE CHECKER CONTENT_DIR OUT_DIR XVFB_RUN_SH WIDTHxHEIGHT
# Exits 77 (skipped) where xvfb-run is not installed.
set -u
house=$1 checker=$2 content=$3 out=$4 xvfb=$5 size=$6
rm -rf "$out"
mkdir -p "$out"
XVFB_SCREEN=2100x2500x24 sh "$xvfb" "$house" --autoplay 3 --windowed "$size" --content-dir "$content" \
    --data-dir "$out/data" --screenshot-at "tray:$out/tray.png" --screenshot-at "held:$out/held.png" \
    --screenshot-at "won:$out/won.png"
status=$?
if [ "$status" -eq 77 ]; then exit 77; fi
if [ "$status" -ne 0 ]; then
    echo "house at $size exited with $status"
    exit 1
fi
"$checker" --content "$content" --tray "$out/tray.png" --held "$out/held.png" --won "$out/won.png"
