#!/bin/sh
# Installs what is missing, builds, and starts the game from the repository root,
# where it finds images/ and audio/.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRADLEWICK_TESTS=OFF
cmake --build build -j"$(nproc)"
exec build/cradlewick
