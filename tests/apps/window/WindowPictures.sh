#!/bin/sh
# The game in a window under a virtual X server: the bot plays level 1 while the game writes
# pictures of the opening loader, the tray, the slide hand part-way, the play window, a held room,
# the house-complete toast and the finished house under the won window; then once more with a safe area that keeps 80
# pixels at the top and 60 at the bottom clear, for the screens' parts; then the pictures are
# checked.
#   WindowPictures.sh HOUSE CHECKER CONTENT_DIR OUT_DIR XVFB_RUN_SH
# Exits 77 (skipped) where xvfb-run is not installed.
set -u
house=$1 checker=$2 content=$3 out=$4 xvfb=$5
rm -rf "$out"
mkdir -p "$out/safe"
run() {
    sh "$xvfb" "$house" --autoplay 1 --windowed 540x960 --content-dir "$content" "$@"
    status=$?
    if [ "$status" -eq 77 ]; then exit 77; fi
    if [ "$status" -ne 0 ]; then
        echo "house $* exited with $status"
        exit 1
    fi
}
run --data-dir "$out/data" --screenshot-at "loading:$out/loading.png" --screenshot-at "tray:$out/tray.png" \
    --screenshot-at "playing:$out/playing.png" --screenshot-at "held:$out/held.png" \
    --screenshot-at "toast:$out/toast.png" --screenshot-at "won:$out/won.png" \
    --screenshot-at "slide:$out/slide.png"
run --data-dir "$out/safe/data" --safe-area 80,60,0,0 --screenshot-at "playing:$out/safe/playing.png" \
    --screenshot-at "toast:$out/safe/toast.png" --screenshot-at "won:$out/safe/won.png"
"$checker" --content "$content" --loading "$out/loading.png" --tray "$out/tray.png" --playing "$out/playing.png" \
    --held "$out/held.png" --toast "$out/toast.png" --won "$out/won.png" --slide "$out/slide.png"
plain=$?
"$checker" --content "$content" --insets 80,60,0,0 --playing "$out/safe/playing.png" --toast "$out/safe/toast.png" \
    --won "$out/safe/won.png"
safe=$?
[ "$plain" -eq 0 ] && [ "$safe" -eq 0 ]
