#!/usr/bin/env bash
# Builds Palvane and starts it on the sample textures in assets/. Without a
# display it runs on a private Xvfb instead, saves a screenshot of its window,
# prints the screenshot's path and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target palvane -j"$(nproc)" >/dev/null
binary="$root/build/app/palvane"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  cd "$root/assets"
  exec "$binary"
fi

. "$root/scripts/xvfb.sh"
start_private_xvfb
cd "$root/assets"
"$binary" &
pid=$!
window=$(find_palvane_window) || { kill "$pid" 2>/dev/null; echo "Palvane did not open its window" >&2; exit 1; }
sleep 1.5  # a few frames, and the panel drawn
shot="$root/build/palvane-screenshot.png"
import -window "$window" "$shot"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "$shot"
