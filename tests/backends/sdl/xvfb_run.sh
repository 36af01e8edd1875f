#!/bin/sh
# Runs a windowed program under a virtual X server (Mesa's software GL gives it OpenGL ES 3).
# Exits 77, which CTest reads as skipped, where xvfb-run is not installed. XVFB_SCREEN sets the
# virtual screen (WxHxDEPTH) for windows larger than the default.
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed; skipping"
    exit 77
fi
exec xvfb-run -a -s "-screen 0 ${XVFB_SCREEN:-1080x1920x24}" "$@"
