#!/usr/bin/env bash
# Installs what the tests need (Debian, as root), builds, and runs every test;
# then builds and runs them all again under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/.
#   ./test.sh --plain   the first pass only (no sanitizer build)
set -euo pipefail
cd "$(dirname "$0")"
plain=0
case "${1:-}" in
  --plain) plain=1 ;;
  "") ;;
  *) echo "usage: ./test.sh [--plain]" >&2; exit 2 ;;
esac
scripts/deps.sh test
jobs=$(nproc); [ "$jobs" -gt 8 ] && jobs=8
# Most entries spend their time waiting (a window's timers, a stall, an idle
# window measured by the clock) rather than on the processor: twice as many
# run at once as there are cores.
tests=$((2 * jobs))
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANIS_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
# No test needs a display or a sound device.
(cd build && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$tests")
[ "$plain" -eq 1 ] && exit 0

# The sanitizers: a finding ends its test with a failure. Leaks at exit are
# reported except those of SDL and the libraries it loads.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLANIS_SANITIZE=ON -DVORLANIS_TESTS=ON >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1 \
  LSAN_OPTIONS="suppressions=$PWD/../scripts/sanitizer-leaks.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j"$tests" -E '^Window')
# The window's tests open SDL's video and sound drivers, which SDL loads and
# unloads itself: what they leave at exit can no longer be traced to a
# library to suppress, so these few run without the leak check.
(cd build-asan && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:strict_string_checks=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j"$tests" -R '^Window')
