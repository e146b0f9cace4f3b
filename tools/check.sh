#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds the game and its tests twice (plain, and with
# AddressSanitizer and UndefinedBehaviorSanitizer) and the browser build (build-web/), runs
# every test under Xvfb (the browser's in Debian's Chromium, headless), and fuzzes the
# picture and sound loaders for a short while (build-fuzz/, clang).
set -eu
cd "$(dirname "$0")/.."
sh tools/install-deps.sh --test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRADLEWICK_TESTS=ON
cmake --build build -j"$(nproc)"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCRADLEWICK_SANITIZE=ON -DCRADLEWICK_TESTS=ON
cmake --build build-sanitize -j"$(nproc)"
sh tools/web.sh --build-only
# The browser tests' driver, at the versions the lockfile pins; it uses the system Chromium.
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
# The loaders' fuzz targets: replay the inputs that once broke them, then 30 s each.
sh fuzz/run.sh 30
# A test that fails is run once more and must then pass: LeakSanitizer's tracer, after a
# test has passed, now and then crashes as the GL driver's threads wind down.
run() {
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$1" --output-on-failure --repeat until-pass:2
}
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" run build-sanitize
run build
