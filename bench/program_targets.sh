#!/usr/bin/env bash
# The real binary's frame rate as users run it, a setup opened at start that
# draws into a render target and the pointer off the window, against the
# floor (bench/target_floor.h: the same scene into a framebuffer of the
# scene's size, copied to the window). Each alternated ROUNDS times on one
# private Xvfb; prints the medians and their ratio (goal: 0.9 for one
# sample). Usage: program_targets.sh [BUILD] [SECONDS] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-3}
rounds=${3:-3}
cmake --build "$build" --target palvane panel_fps swap_count setup_writer >/dev/null
. "$root/scripts/xvfb.sh"
start_private_xvfb
work=$(mktemp -d)
trap 'rm -rf "$work"; kill "$XVFB_PID" 2>/dev/null || true' EXIT
cp "$root/assets/back.tga" "$root/assets/front.tga" "$work/"
cd "$work"
xdotool mousemove 1270 1010  # off the window, where users leave it
program() {  # row [compare]
  "$build/bench/setup_writer" "$@" > scene.palvane
  rm -f count
  PALVANE_SWAP_COUNT="$work/count" LD_PRELOAD="$build/bench/libswap_count.so" "$build/app/palvane" scene.palvane >/dev/null 2>&1 &
  local pid=$!
  sleep 1  # started and settled
  local before after
  before=$(cat count 2>/dev/null || echo "0 0")
  sleep "$seconds"
  after=$(cat count 2>/dev/null || echo "0 0")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  awk -v b="$before" -v a="$after" 'BEGIN { split(b, x); split(a, y); print (y[1] - x[1]) / (y[2] - x[2]) }'
}
floor() { "$build/bench/panel_fps" "floor-$1" "$seconds" | awk '{print $2}'; }
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
names=(window GL_RGBA8 GL_SRGB8_ALPHA8 GL_RGBA16F GL_RGBA32F GL_RGB10_A2 GL_R11F_G11F_B10F GL_RGB565 GL_RGB8 GL_RGBA16 GL_RGBA4)
printf '%-28s %10s %10s %9s\n' target program floor ratio
for row in 1 2 3 6 1-compare; do
  p=() f=()
  for _ in $(seq "$rounds"); do
    case $row in
      *-compare) p+=("$(program "${row%%-*}" compare)"); f+=("$(floor "$row")") ;;
      *) p+=("$(program "$row")"); f+=("$(floor "$row")") ;;
    esac
  done
  name=${names[${row%%-*}]}
  case $row in *-compare) name="$name | GL_SRGB8_ALPHA8" ;; esac
  awk -v n="$name" -v p="$(median "${p[@]}")" -v f="$(median "${f[@]}")" \
    'BEGIN { printf "%-28s %10.1f %10.1f %9.3f\n", n, p, f, p / f }'
done
