#!/usr/bin/env bash
# The render window's frame rate in one mode of bench/panel_fps.cpp against
# another, alternating three runs of each on a private Xvfb; prints every run
# and the ratio of the medians. By default the panel built and idle against the
# program without it (goal: at least 0.95).
# Usage: panel_fps.sh [BUILD] [SECONDS] [BASE_MODE MODE GOAL]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-5}
base=${3:-bare} mode=${4:-panel} goal=${5:-0.95}
cmake --build "$build" --target panel_fps >/dev/null
. "$root/scripts/xvfb.sh"
start_private_xvfb
cd "$root/assets"
base_runs=() mode_runs=()
for _ in 1 2 3; do
  base_runs+=("$("$build/bench/panel_fps" "$base" "$seconds" | awk '{print $2}')")
  mode_runs+=("$("$build/bench/panel_fps" "$mode" "$seconds" | awk '{print $2}')")
done
median() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
echo "$base: ${base_runs[*]} frames/s"
echo "$mode: ${mode_runs[*]} frames/s"
awk -v m="$(median "${mode_runs[@]}")" -v b="$(median "${base_runs[@]}")" -v base="$base" -v mode="$mode" -v goal="$goal" \
  'BEGIN { printf "%s / %s = %.3f (goal >= %s)\n", mode, base, m / b, goal }'
