#!/usr/bin/env bash
# The render window's frame rate with the scene drawn into each render target
# format (and GL_RGBA8 with 4 samples) against the window target ("away": the
# panel and the inspector built, the pointer over the panel), in one run on a
# private Xvfb, runs alternated; prints each mode's frames a second and its
# ratio to the window's side by side. Goals: GL_RGBA8 at least 0.8, the float
# formats at least 0.6, GL_RGBA8 compared with GL_SRGB8_ALPHA8 at least 0.5.
# Usage: target_fps.sh [BUILD] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-3}
cmake --build "$build" --target panel_fps >/dev/null
. "$root/scripts/xvfb.sh"
start_private_xvfb
cd "$root/assets"
names=(window GL_RGBA8 GL_SRGB8_ALPHA8 GL_RGBA16F GL_RGBA32F GL_RGB10_A2 GL_R11F_G11F_B10F GL_RGB565 GL_RGB8 GL_RGBA16 GL_RGBA4)
run() { "$build/bench/panel_fps" "$1" "$seconds" | awk '{print $2}'; }
printf '%-24s %10s %8s\n' target frames/s ratio
for row in 1 2 3 4 5 6 7 8 9 10 1-4x 1-compare; do
  window=$(run away)
  target=$(run "target-$row")
  name=${names[${row%%-*}]}
  [ "$row" = 1-4x ] && name="$name, 4 samples"
  [ "$row" = 1-compare ] && name="compare RGBA8 | SRGB8"
  awk -v n="$name" -v t="$target" -v w="$window" 'BEGIN { printf "%-24s %10.1f %8.3f  (window %.1f)\n", n, t, t / w, w }'
done
