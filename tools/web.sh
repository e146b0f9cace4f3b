#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the browser game into build-web/ with Debian's Emscripten,
# and serves it on http://127.0.0.1:8000/ with a plain static server. The site is also left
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
exec python3 -c '
import functools, http.server
handler = http.server.SimpleHTTPRequestHandler
handler.extensions_map[".wasm"] = "application/wasm"
handler.extensions_map[".webmanifest"] = "application/manifest+json"
http.server.test(functools.partial(handler, directory="build-web"), port=8000, bind="127.0.0.1")'
