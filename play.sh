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
# Each is copied whole under a name of its own beside it before it takes its
# name, so a copy cut short (a full disk) leaves no file by that name, and
# the next run copies it again.
if [ -d build/game ]; then
  (cd build/game && find . -type f -print0) | while IFS= read -r -d '' f; do
    if [ ! -e "game/$f" ]; then
      mkdir -p "game/$(dirname "$f")"
      part="game/$(dirname "$f")/.$(basename "$f").part$$"
      rm -f "$part"
      if ! { cp "build/game/$f" "$part" && mv -f "$part" "game/$f"; }; then
        rm -f "$part"
        echo "play.sh: could not copy $f into ./game (nothing of it is left there)" >&2
        exit 1
      fi
    fi
  done
fi
cd game && exec ../build/vorlanis
