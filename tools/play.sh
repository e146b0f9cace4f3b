#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds, and starts the game from the repository root,
# where it finds images/ and audio/.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRADLEWICK_TESTS=OFF
cmake --build build -j"$(nproc)"
exec build/cradlewick
