#!/usr/bin/env bash
# The render window's frame rate with the scene drawn into each render target
# format (and GL_RGBA8 with 4 samples, and compared with GL_SRGB8_ALPHA8)
# against the window target ("away": the panel and the inspector built, the
# pointer over the panel), beside the floor (bench/target_floor.h: the same
# scene into a framebuffer of the scene's size, copied to the window, no
# views). In one run on a private Xvfb, window, target and floor alternated
# ROUNDS times; prints the medians and the target's ratio to its floor, which
# is what the goals are about: every one-sample target at least 0.9 of its
# floor, every 4-sample one at least 0.8, the comparison at least 0.9.
# Usage: target_fps.sh [BUILD] [SECONDS] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-3}
rounds=${3:-3}
cmake --build "$build" --target panel_fps >/dev/null
. "$root/scripts/xvfb.sh"
start_private_xvfb
cd "$root/assets"
names=(window GL_RGBA8 GL_SRGB8_ALPHA8 GL_RGBA16F GL_RGBA32F GL_RGB10_A2 GL_R11F_G11F_B10F GL_RGB565 GL_RGB8 GL_RGBA16 GL_RGBA4)
run() { "$build/bench/panel_fps" "$1" "$seconds" | awk '{print $2}'; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
printf '%-24s %9s %9s %9s %8s %8s %9s\n' target window target floor 'target/w' 'floor/w' 'tgt/floor'
for row in 1 2 3 4 5 6 7 8 9 10 1-4x 3-4x 1-compare; do
  w=() t=() f=()
  for _ in $(seq "$rounds"); do
    w+=("$(run away)")
    t+=("$(run "target-$row")")
    f+=("$(run "floor-$row")")
  done
  name=${names[${row%%-*}]}
  case $row in *-4x) name="$name, 4 samples" ;; *-compare) name="$name | GL_SRGB8_ALPHA8" ;; esac
  awk -v n="$name" -v w="$(median "${w[@]}")" -v t="$(median "${t[@]}")" -v f="$(median "${f[@]}")" \
    'BEGIN { printf "%-24s %9.1f %9.1f %9.1f %8.3f %8.3f %9.3f\n", n, w, t, f, t / w, f / w, t / f }'
done
