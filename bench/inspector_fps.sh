#!/usr/bin/env bash
# The render window's frame rate with the pixel inspector shown and the pointer
# resting over the scene, against the pointer away over the panel, alternating
# three runs of each on a private Xvfb; prints every run and the ratio of the
# medians (goal: at least 0.9).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-5}
cmake --build "$build" --target panel_fps >/dev/null
. "$root/scripts/xvfb.sh"
start_private_xvfb
cd "$root/assets"
away=() over=()
for _ in 1 2 3; do
  away+=("$("$build/bench/panel_fps" away "$seconds" | awk '{print $2}')")
  over+=("$("$build/bench/panel_fps" over "$seconds" | awk '{print $2}')")
done
median() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
echo "pointer away: ${away[*]} frames/s"
echo "pointer over: ${over[*]} frames/s"
awk -v o="$(median "${over[@]}")" -v a="$(median "${away[@]}")" \
  'BEGIN { printf "over / away = %.3f (goal >= 0.9)\n", o / a }'
