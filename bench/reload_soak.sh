#!/usr/bin/env bash
# Soak of "Reload Textures" on the sample textures, on a private Xvfb: first its
# action 10,000 times in a real GL context (resident memory, live texture names
# and heap in use every 1,000), then the real program clicked 10,000 times with
# xdotool (its resident memory every 1,000 clicks).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
reloads=${2:-10000}
cmake --build "$build" --target reload_soak palvane >/dev/null
. "$root/scripts/xvfb.sh"
start_private_xvfb

echo "== the reload action in-process"
"$build/bench/reload_soak" "$root/assets" "$reloads"

echo "== the real program, clicked"
read -r bx by < <("$build/bench/reload_soak" --where)
cd "$root/assets"
"$build/app/palvane" >/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true' EXIT
window=$(find_palvane_window) || { echo "Palvane did not open its window" >&2; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
panel_top=$((HEIGHT - $(grep -o 'panelHeight = [0-9]*' "$root/panel/panel_layout.h" | grep -o '[0-9]*$')))
xdotool mousemove --sync $((X + bx)) $((Y + panel_top + by))
rss() { awk '/VmRSS/ { printf "%.1f", $2 / 1000 }' "/proc/$pid/status"; }
echo "clicks  rss_MB"
printf '%6d  %s\n' 0 "$(rss)"
for ((done_ = 1000; done_ <= reloads; done_ += 1000)); do
  xdotool click --repeat 1000 --delay 8 1
  sleep 0.5
  printf '%6d  %s\n' "$done_" "$(rss)"
done
