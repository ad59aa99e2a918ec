#!/usr/bin/env bash
# Runs the end-to-end tests with every frame of every program slowed to 50 ms
# (20 frames a second), as a loaded or slow machine draws them: a click or a
# key must still act exactly as made. Takes a built tree (default build/) and
# any further ctest arguments: tests/slow_frames.sh build -R panel_e2e
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
shift || true
shim="$build/tests/libpalvane_swap_pacing.so"
[ -f "$shim" ] || { echo "no $shim: build the tree first" >&2; exit 1; }
LD_PRELOAD="$shim" PALVANE_SWAP_DELAY_MS="${PALVANE_SWAP_DELAY_MS:-50}" \
  ctest --test-dir "$build" -L e2e --output-on-failure -j"$(nproc)" "$@"
