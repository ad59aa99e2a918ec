#!/usr/bin/env bash
# Makes the README's pictures (docs/screenshot.png, inspector.png, grid.png)
# from the built program on a private Xvfb, started in the samples folder as
# the menu entry starts it: the installed one (/usr/share/palvane/samples, the
# package's) unless another is given, so that the panel's paths are the ones
# a user sees, not the build machine's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
samples=${1:-/usr/share/palvane/samples}
binary="$root/build/app/palvane"
[ -f "$samples/back.tga" ] && [ -f "$samples/front.tga" ] || { echo "no samples in $samples: install the package" >&2; exit 2; }
[ -x "$binary" ] || { echo "no $binary: build it first" >&2; exit 2; }
. "$root/scripts/xvfb.sh"
start_private_xvfb
cd "$samples"
"$binary" >/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; kill "$XVFB_PID" 2>/dev/null || true' EXIT
window=$(find_palvane_window) || { echo "Palvane did not open its window" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
shoot() {
  # A few frames after the last input, the panel and any overlay drawn.
  sleep 1.5
  import -window "$window" "$root/docs/$1"
}
xdotool mousemove $((X + 690)) $((Y + 590))  # over the panel's corner: no readout
shoot screenshot.png
xdotool mousemove $((X + 420)) $((Y + 250))
shoot inspector.png
xdotool key --window "$window" g
xdotool mousemove $((X + 690)) $((Y + 590))
shoot grid.png
echo "$root/docs/screenshot.png $root/docs/inspector.png $root/docs/grid.png"
