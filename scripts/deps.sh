#!/usr/bin/env bash
# Installs the Debian packages that building, playing or testing needs and
# that are missing. Usage: scripts/deps.sh build|play|test
set -euo pipefail
# The compiler and build tools, SDL2 with its text and sound libraries, PNG
# for screen dumps, and the Mincho font the screens are drawn in. GoogleTest
# too: every build configures and builds the test program with the game. The
# build cuts its pictures from crawl-tiles-data's and angband-data's atlases.
# MIDI music plays through FluidSynth, which the game links.
want=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
      libfluidsynth-dev fonts-ipafont-mincho googletest libgtest-dev crawl-tiles-data angband-data)
case "${1:-build}" in
  # The music needs a General MIDI sound font; the tests render it to check
  # its levels.
  play) want+=(timgm6mb-soundfont) ;;
  test) want+=(libbenchmark-dev timgm6mb-soundfont) ;;
esac
missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
