#!/usr/bin/env bash
# Installs what is missing, builds the game, lays out the game folder and
# starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
mkdir -p game
# The data that comes with the game; a new game's save only when there is none.
cp build/game/VORLAN-S.DAT game/
[ -e game/VOR95-U.DAT ] || cp build/game/VOR95-U.DAT game/
cd game && exec ../build/vorlanis
