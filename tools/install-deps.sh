#!/bin/sh
# Installs, from Debian's packages, whatever the game needs to build and run
# (and, with --test, what its tests need). Uses sudo when not root.
set -eu
packages="cmake g++ make pkg-config freeglut3-dev libglu1-mesa-dev libpng-dev zlib1g-dev libsdl2-mixer-dev"
if [ "${1:-}" = "--test" ]; then
  packages="$packages libgtest-dev python3 xvfb xauth xdotool x11-utils openbox imagemagick desktop-file-utils appstream dpkg-dev file lintian reuse man-db groff-base gzip binutils"
fi
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $missing
