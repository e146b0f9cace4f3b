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
# A test that fails is run once more and must then pass.
run() {
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$1" --output-on-failure --repeat until-pass:2
}
# LeakSanitizer's tracer now and then crashes at exit, after a GL test has passed, as the GL
# driver winds down: its own fatal error, not a leak found. Tests that failed only that way
# are run again without the leak check; a leak or any other failure stands.
sanitized() {
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" run build-sanitize &&
    return 0
  other=$(awk '/ Testing: /{name=substr($0, index($0, "Testing: ") + 9); c=0} /LeakSanitizer has encountered a fatal error/{c=1}
               /^Test Failed\./{if (!c) other[name]=1}
               FNR==NR{next} {sub(/^[0-9]+:/, ""); if ($0 in other) print}' \
    build-sanitize/Testing/Temporary/LastTest.log build-sanitize/Testing/Temporary/LastTestsFailed.log)
  [ -z "$other" ] || return 1
  echo "tests lost only to the leak checker's own crash: run again without the leak check"
  ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir build-sanitize --output-on-failure --rerun-failed
}
sanitized
run build
