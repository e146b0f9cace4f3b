#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Cradlewick developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes a release into dist/: the source tarball (git archive of HEAD), the Debian
# package, the web build's zip when build-web/cradlewick-web.zip exists, and SHA256SUMS.
# It checks the licensing (reuse lint) and the package (lintian: no error, no warning)
# first and stops, leaving dist/ alone, if either complains.
set -eu
cd "$(dirname "$0")/.."
build=build-release

need() { command -v "$1" >/dev/null || { echo "release: $1 is missing (sh tools/install-deps.sh --test)" >&2; exit 1; }; }
for tool in git cmake cpack reuse lintian sha256sum gzip; do need "$tool"; done
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release: note: uncommitted changes are not in the source tarball, which is HEAD" >&2
fi

echo "== reuse lint"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
reuse lint >"$log" 2>&1 || {
  cat "$log"; echo "release: reuse lint complains; nothing released" >&2; exit 1; }
tail -n 3 "$log"

echo "== build and package"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRADLEWICK_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$PWD/package" >/dev/null)
deb=$(ls "$build"/package/cradlewick_"$version"_*.deb)

echo "== lintian $deb"
lintian --fail-on error,warning --pedantic --display-info "$deb" || {
  echo "release: lintian complains; nothing released" >&2; exit 1; }

echo "== dist/"
rm -rf dist
mkdir dist
git archive --format=tar --prefix="cradlewick-$version/" HEAD | gzip -9n >"dist/cradlewick-$version.tar.gz"
cp "$deb" dist/
if [ -f build-web/cradlewick-web.zip ]; then
  cp build-web/cradlewick-web.zip "dist/cradlewick-web-$version.zip"
else
  echo "release: no build-web/cradlewick-web.zip; the web build is left out" >&2
fi
(cd dist && sha256sum -- * >SHA256SUMS)
ls -l dist
cat dist/SHA256SUMS
