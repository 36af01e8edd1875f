#!/bin/sh
# The gallery in a window under a virtual X server: it runs its showcase once and writes a picture
# at each moment (coins in flight, the counter part-way and done, the bubbles, the toast); then the
# pictures are checked.
#   GalleryPictures.sh GALLERY CHECKER CONTENT_DIR OUT_DIR XVFB_RUN_SH
# Exits 77 (skipped) where xvfb-run is not installed.
set -u
gallery=$1 checker=$2 content=$3 out=$4 xvfb=$5
rm -rf "$out"
mkdir -p "$out"
sh "$xvfb" "$gallery" --windowed 540x960 --content-dir "$content" --data-dir "$out/data" \
    --screenshot-at "coins:$out/coins.png" --screenshot-at "counting:$out/counting.png" \
    --screenshot-at "counted:$out/counted.png" --screenshot-at "bubbles:$out/bubbles.png" \
    --screenshot-at "toast:$out/toast.png"
status=$?
if [ "$status" -eq 77 ]; then exit 77; fi
if [ "$status" -ne 0 ]; then
    echo "gallery exited with $status"
    exit 1
fi
"$checker" "$out/coins.png" "$out/counting.png" "$out/counted.png" "$out/bubbles.png" "$out/toast.png"
