#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds the game and its tests twice (plain with GCC, and with
# AddressSanitizer and UndefinedBehaviorSanitizer with clang, so that both compilers see every
# file, warnings as errors) and the browser build (build-web/), runs every test under Xvfb
# (the browser's in Debian's Chromium, headless), and fuzzes the picture and sound loaders
# for a short while (build-fuzz/, clang). A test that fails once fails the run: none is
# tried again.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-deps.sh --test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRADLEWICK_TESTS=ON -DCRADLEWICK_WERROR=ON
cmake --build build -j"$(nproc)"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCRADLEWICK_SANITIZE=ON \
  -DCRADLEWICK_TESTS=ON -DCRADLEWICK_WERROR=ON \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16
cmake --build build-sanitize -j"$(nproc)"
sh tools/web.sh --build-only
# The browser tests' drivers and Lighthouse, at the versions the lockfile pins; they use the
# system's browsers.
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
# The loaders' fuzz targets: replay the inputs that once broke them, then 30 s each.
sh fuzz/run.sh 30
# Tests labelled retries-outside-world may try the outside world (a window manager) again;
# every such retry is listed after the run, with what failed the first time.
run() {
  status=0
  # -noreset: Xvfb otherwise resets whenever its last client leaves, and a test that connects
  # in that moment is refused ("failed to open display").
  xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir "$1" -j2 --output-on-failure ||
    status=$?
  awk '/^[0-9]+\/[0-9]+ Testing: /{name = $3} /^retried: /{print "retried in " name ": " substr($0, 10)}' \
    "$1/Testing/Temporary/LastTest.log"
  return $status
}
# The GL driver's LLVM keeps dynamic TLS in malloc'ed blocks; the sanitizers' runtime in
# clang 16 and GCC 12 takes such a block that starts 16 bytes into a page for an old glibc's
# mmap'ed one, reads a made-up range from its "header" and the leak checker crashes scanning
# it. Without the interception those blocks are heap blocks like any other, still scanned.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  run build-sanitize
run build
