#!/usr/bin/env bash
# The render window's frame rate with the panel built and idle against the same
# program without it, alternating three runs of each on a private Xvfb; prints
# every run and the ratio of the medians (goal: at least 0.95).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-5}
cmake --build "$build" --target panel_fps >/dev/null
. "$root/scripts/xvfb.sh"
start_private_xvfb
cd "$root/assets"
bare=() panel=()
for _ in 1 2 3; do
  bare+=("$("$build/bench/panel_fps" bare "$seconds" | awk '{print $2}')")
  panel+=("$("$build/bench/panel_fps" panel "$seconds" | awk '{print $2}')")
done
median() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
echo "bare:  ${bare[*]} frames/s"
echo "panel: ${panel[*]} frames/s"
awk -v p="$(median "${panel[@]}")" -v b="$(median "${bare[@]}")" \
  'BEGIN { printf "panel / bare = %.3f (goal >= 0.95)\n", p / b }'
