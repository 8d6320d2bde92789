#!/usr/bin/env bash
# Builds the game with its sample house and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target brimhollow resources
# With no resource directory stored in the settings, the game looks for
# Graphics/ and Audio/ below the folder it is started in: the build draws the
# sample house's into build/Resources.
cd build/Resources
exec ../brimhollow "$@"
