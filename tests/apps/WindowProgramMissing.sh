#!/bin/sh
# Runs a copy of the program alone in a folder, asking for a window: it must fail with status 1 and
# say that the window program is missing, without a window library to fall back on.
#   WindowProgramMissing.sh <house>
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$1" "$folder/house"
out=$("$folder/house" --data-dir "$folder/data" 2>&1)
status=$?
if [ "$status" -ne 1 ]; then
  echo "expected status 1, got $status:" >&2
  printf '%s\n' "$out" >&2
  exit 1
fi
printf '%s\n' "$out"
