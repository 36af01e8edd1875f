#!/bin/sh
# The debug overlay open in the window under a virtual X server: the bot plays level 3 to its win
# with every panel drawn each frame, and the picture of the level ready for its first touch is
# written with the overlay over it.
#   OverlayPicture.sh HOUSE CONTENT_DIR OUT_DIR XVFB_RUN_SH
# Exits 77 (skipped) where xvfb-run is not installed.
set -u
house=$1 content=$2 out=$3 xvfb=$4
rm -rf "$out"
mkdir -p "$out"
sh "$xvfb" "$house" --overlay --level 3 --autoplay 1 --windowed 1000x960 --content-dir "$content" \
    --data-dir "$out/data" --screenshot-at "tray:$out/overlay.png"
status=$?
if [ "$status" -eq 77 ]; then exit 77; fi
if [ "$status" -ne 0 ]; then
    echo "house --overlay exited with $status"
    exit 1
fi
if [ ! -s "$out/overlay.png" ]; then
    echo "no picture of the overlay was written"
    exit 1
fi
