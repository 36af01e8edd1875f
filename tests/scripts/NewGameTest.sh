#!/bin/sh
# scripts/new-game into a scratch folder: the game builds against this build folder with the
# project's warnings as errors, its test passes and its program boots headless; a bad name and a
# folder in use are refused.
#
#   NewGameTest.sh SOURCE_DIR BUILD_DIR SCRATCH_DIR GENERATOR
set -eu
root=$1 build=$2 scratch=$3 generator=$4
rm -rf "$scratch"
mkdir -p "$scratch"

if "$root/scripts/new-game" Bad-Name "$scratch/bad" 2>"$scratch/bad.txt"; then
  echo "a bad name was accepted"; exit 1
fi
grep -q "'Bad-Name' is not a game name" "$scratch/bad.txt"

"$root/scripts/new-game" scratch_game "$scratch/scratch_game"
if "$root/scripts/new-game" scratch_game "$scratch/scratch_game" 2>"$scratch/again.txt"; then
  echo "a folder in use was written over"; exit 1
fi
grep -q "exists and is not empty" "$scratch/again.txt"

cmake -S "$scratch/scratch_game" -B "$scratch/build" -G "$generator" -DHouse_DIR="$build" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-Wall -Wextra -Wpedantic -Wshadow -Wsign-conversion -Werror"
cmake --build "$scratch/build" --target scratch_game_tests scratch_game -j 4
"$scratch/build/scratch_game_tests"
"$scratch/build/scratch_game" --headless --data-dir "$scratch/data/fresh" | grep "scratch_game: level 1 is ready for the first touch"
test -f "$scratch/data/fresh/Save.dat"
