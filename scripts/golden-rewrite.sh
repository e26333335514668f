#!/usr/bin/env bash
# Writes the golden runs' expectations (tests/golden/*.expected) anew from
# what the game does now, for a change that is meant to show in them. Each
# run is played twice and written only when both plays agree and its key
# screens ("#screen" lines of its script) are there. Review the difference
# with `git diff tests/golden/` before committing it.
#
#   scripts/golden-rewrite.sh [BUILD_DIR] [RUN...]
#
# BUILD_DIR defaults to build/; RUN names (e.g. town lair) limit the rewrite
# to those runs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift
filter='Golden/GoldenRunTest.*'
if [ $# -gt 0 ]; then
  filter=''
  for run in "$@"; do filter+="${filter:+:}Golden/GoldenRunTest.ReplaysAsRecorded/$run"; done
fi
cmake --build "$build" -j4 --target vorlanis_tests vorlanis-headless
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VORLANIS_GOLDEN_REWRITE=1 \
  "$build/vorlanis_tests" --gtest_filter="$filter"
git status --short tests/golden/
