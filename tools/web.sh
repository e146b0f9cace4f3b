#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the browser game into build-web/ with Debian's Emscripten,
# and serves it on http://127.0.0.1:8000/ as a static host does (tools/web_server.py: the .br
# and .gz the build wrote are sent to browsers that take them). The site is also left
# as build-web/cradlewick-web.zip, for any static web host. --build-only stops after the build.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-deps.sh --web
# Emscripten's tools find Debian's JavaScript modules (acorn, ...) only through NODE_PATH.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release
cmake --build build-web -j"$(nproc)"
[ "${1:-}" = "--build-only" ] && exit 0
echo "Cradlewick is served on http://127.0.0.1:8000/ (Ctrl+C stops it)."
echo "The same site, for any static web host: build-web/cradlewick-web.zip"
exec python3 tools/web_server.py build-web 8000
