#!/bin/sh
# Runs the program with the given arguments and passes when it exits with status 2 having written
# exactly one line; prints that line for the test's pattern to read.
#   RefusedInOneLine.sh <program> [args...]
out=$("$@" 2>&1)
status=$?
lines=$(printf '%s\n' "$out" | wc -l)
if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ]; then
  echo "expected status 2 and one line, got status $status and $lines line(s):" >&2
  printf '%s\n' "$out" >&2
  exit 1
fi
printf 'refused: %s\n' "$out"
