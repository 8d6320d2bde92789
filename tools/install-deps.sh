#!/usr/bin/env bash
# Installs the Debian packages that the two commands (tools/run-game.sh and
# tools/run-tests.sh) need, and a few more for working on the game by hand;
# each line says what its packages are for.
# Safe to run again: only missing packages are fetched.
set -euo pipefail

PACKAGES=(
  # Building the game, both commands
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6sql6-sqlite libqt6svg6
  libsndfile1-dev                                        # reading the wave files
  libpulse-dev                                           # the game's own sound-server client
  libfluidsynth-dev timgm6mb-soundfont                   # the MIDI music and its instruments
  libsodium-dev                                          # the password hashes
  fonts-liberation                                       # Arial's metrics and the printouts' fixed-pitch type
  # The test command
  libgtest-dev libgmock-dev libbenchmark-dev             # the unit tests and the benchmarks it builds
  poppler-utils                                          # pdftotext and pdfinfo read the PDF printouts back
  pulseaudio pulseaudio-utils                            # the private sound server and its command-line clients
  # Neither command: by hand only
  clang libclang-rt-dev                                  # the fuzz targets (-DBRIM_FUZZ=ON with clang)
  xvfb xauth xdotool imagemagick                         # playing the game on a machine without a display:
                                                         # a virtual one, the mouse and screenshots
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
