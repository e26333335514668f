#!/usr/bin/env bash
# Installs the Debian packages that building, playing or testing needs and
# that are missing. Usage: scripts/deps.sh build|play|test
set -euo pipefail
# The compiler and build tools, SDL2 with its text and sound libraries, PNG
# for screen dumps, and the Mincho font the screens are drawn in. The build
# cuts its pictures from crawl-tiles-data's and angband-data's atlases. MIDI
# music plays through FluidSynth, which the game links; a player's own WAVE
# and AIFF music through libsndfile, MP3 through libmpg123, each brought to
# the sound device's rate by libsamplerate (./play.sh builds from source, so
# the development packages serve it too). On X the window waits on the
# display's connection through Xlib.
want=(g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libx11-dev libpng-dev
      libfluidsynth-dev libmpg123-dev libsndfile1-dev libsamplerate0-dev
      fonts-ipafont-mincho crawl-tiles-data angband-data)
case "${1:-build}" in
  # The music needs a General MIDI sound font. ./play.sh builds the game
  # without the tests: no GoogleTest.
  play) want+=(timgm6mb-soundfont) ;;
  # A plain configure builds the test program with the game; LLVM's linker
  # links it quicker than GNU ld (the build uses GNU ld where lld is missing).
  build) want+=(googletest libgtest-dev lld) ;;
  # The tests also render the music to check its levels, and end the game
  # in its window on an X server of their own.
  test) want+=(googletest libgtest-dev lld libbenchmark-dev timgm6mb-soundfont xvfb) ;;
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
# Only what is named and what it depends on: apt's recommendations would
# bring in dozens of packages (whole other games among them) nothing here uses.
apt-get install -y -qq --no-install-recommends "${missing[@]}"
