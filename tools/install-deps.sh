#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs, from Debian's packages, whatever the game needs to build and run (with --web, what
# the browser build needs; with --test, what every test needs, the browsers' too: Chromium,
# Firefox ESR, WebKitGTK with its driver, a sound server and MP3 for GStreamer). Uses sudo
# when not root.
set -eu
packages="cmake g++ make pkg-config freeglut3-dev libglu1-mesa-dev libpng-dev zlib1g-dev libsdl2-mixer-dev"
web="emscripten nodejs node-terser python3 webp brotli gzip"
for option in "$@"; do
  case "$option" in
  --web) packages="$packages $web" ;;
  --test) packages="$packages $web clang-16 libclang-rt-16-dev libgtest-dev python3 xvfb xauth xdotool x11-utils openbox imagemagick desktop-file-utils appstream dpkg-dev file lintian reuse man-db groff-base gzip binutils npm chromium valgrind firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 pulseaudio gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav" ;;
  esac
done
missing=""
# The machine's own Node.js may not be Debian's (it brings its npm along): then neither is
# asked for, since Debian's would replace it.
for p in $packages; do
  case "$p" in
  nodejs) command -v node >/dev/null 2>&1 && continue ;;
  npm) command -v npm >/dev/null 2>&1 && continue ;;
  esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
