#!/bin/sh

# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the fuzz targets with clang into build-fuzz/ (or $FUZZ_BUILD), replays the
# inputs that once broke them (fuzz/regressions/), then fuzzes each target for a while.
#   sh fuzz/run.sh [seconds-per-target]      (default 30; FUZZ_SEED, default 1)
# Seeds come from the game's own files (images/*.png, audio/*; the long music files
# are cut to their first 64 KB). New inputs go to <build>/corpus-*, crashes to
# <build>/artifacts/. Exits non-zero if any replay or fuzz run fails.
set -u
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build="${FUZZ_BUILD:-build-fuzz}"
# The clang the sanitizer build uses (tools/install-deps.sh --test), else the default one.
compiler=$(command -v clang++-16 || echo clang++)
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
  cmake --build "$build" -j2 || exit 1
mkdir -p "$build/corpus-png" "$build/corpus-sound" "$build/seed-png" "$build/seed-sound" "$build/artifacts"
cp images/*.png "$build/seed-png/"
for f in audio/*; do
  head -c 65536 "$f" >"$build/seed-sound/$(basename "$f")"
done
export SDL_AUDIODRIVER=dummy
status=0
# Every regression input goes through both targets: a picture must not break the sound
# loader either, and the other way round.
for target in fuzz_png fuzz_sound; do
  "$build/$target" -rss_limit_mb=2048 fuzz/regressions/* || { echo "$target: a regression input fails"; status=1; }
done
# A fixed seed by default, so a short run goes the same way each time and a failure in
# the test command means a change broke something; FUZZ_SEED=0 explores afresh (long runs).
opts="-seed=${FUZZ_SEED:-1} -max_total_time=$seconds -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=$build/artifacts/"
"$build/fuzz_png" $opts -max_len=262144 "$build/corpus-png" "$build/seed-png" || status=1
"$build/fuzz_sound" $opts -max_len=65536 "$build/corpus-sound" "$build/seed-sound" || status=1
exit $status
