#!/bin/sh
# The example game in a window under a virtual X server: a picture of level 1 after 1.5 s, then
# its colours checked. Exits 77 (skipped) where xvfb-run is not installed.
#   WindowPicture.sh POP CHECKER CONTENT_DIR OUT_DIR XVFB_RUN_SH
set -u
pop=$1 checker=$2 content=$3 out=$4 xvfb=$5
rm -rf "$out"
mkdir -p "$out"
sh "$xvfb" "$pop" --windowed 540x960 --data-dir "$out/data" --content-dir "$content" \
    --screenshot-after 1.5 --screenshot "$out/level-1.png"
status=$?
if [ "$status" -eq 77 ]; then exit 77; fi
if [ "$status" -ne 0 ]; then
    echo "pop exited with $status"
    exit 1
fi
exec "$checker" "$out/level-1.png"
