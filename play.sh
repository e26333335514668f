#!/usr/bin/env bash
# Installs what is missing (Debian, as root), builds the game (not the tests),
# lays out the player's game folder ./game and starts the game in a window
# from there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh play
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANIS_TESTS=OFF >/dev/null
cmake --build build -j"$jobs"
mkdir -p game
# The data files that come with the game go in once: a file the player
# already has (the save file of a game in progress) is never overwritten.
if [ -d build/game ]; then
  (cd build/game && find . -type f -print0) | while IFS= read -r -d '' f; do
    if [ ! -e "game/$f" ]; then
      mkdir -p "game/$(dirname "$f")"
      cp "build/game/$f" "game/$f"
    fi
  done
fi
cd game && exec ../build/vorlanis
