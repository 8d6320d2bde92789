#!/usr/bin/env bash
# Builds the game with its sample house and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target brimhollow resources database
# The game reads its database from build/Database (the program's folder +
# "Database/"); the database target compiles it from content/house.json and
# keeps a pupil's progress unless the content has changed.
# With no resource directory stored in the settings, the game looks for
# Graphics/ and Audio/ below the folder it is started in: the build draws the
# sample house's into build/Resources.
cd build/Resources
exec ../brimhollow "$@"
