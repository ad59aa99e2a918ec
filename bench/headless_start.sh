#!/usr/bin/env bash
# --render of the default scene against its floor, a bare program that starts
# EGL surfaceless, draws a quad and reads it back (bench/bare_egl.cpp): both
# run ROUNDS times each, alternated, with no display, in one run; prints the
# medians in milliseconds and the ratio, which the goal holds at most 2.
# Usage: headless_start.sh [BUILD] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-21}
cmake --build "$build" --target palvane bare_egl >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/assets/back.tga" "$root/assets/front.tga" "$work/"
cd "$work"
elapsed() {
  local start end
  start=$(date +%s%N)
  env -u DISPLAY "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
bare=() render=()
for _ in $(seq "$rounds"); do
  bare+=("$(elapsed "$build/bench/bare_egl")")
  render+=("$(elapsed "$build/app/palvane" --render -o frame.png)")
done
awk -v b="$(median "${bare[@]}")" -v r="$(median "${render[@]}")" \
  'BEGIN { printf "%-28s %10s\n%-28s %10.1f\n%-28s %10.1f\n%-28s %10.2f\n", "median of the runs", "ms", "bare EGL quad", b / 1000, "palvane --render", r / 1000, "render / bare", r / b }'
