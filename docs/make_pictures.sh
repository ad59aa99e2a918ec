#!/usr/bin/env bash
# Makes the manual's pictures from the built program.
# - Those docs/pictures.txt lists, with palvane --render and no display at all.
# - The window's own (pictures/screenshot.png, inspector.png: the panel and
#   the inspector's readout, which only a window shows) on a private Xvfb,
#   started in the samples folder as the menu entry starts it: the installed
#   one (/usr/share/palvane/samples, the package's) unless another is given,
#   so that the panel's paths are the ones a user sees. Left out, with a
#   word, where there are no samples there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
samples=${1:-/usr/share/palvane/samples}
binary="$root/build/app/palvane"
[ -x "$binary" ] || { echo "no $binary: build it first" >&2; exit 2; }

cd "$root/docs/setups"
while read -r name setup options; do
  case "$name" in ''|'#'*) continue ;; esac
  # shellcheck disable=SC2086  # the options are words of their own
  env -u DISPLAY "$binary" --render "$setup" -o "$root/docs/pictures/$name.png" $options
  echo "$root/docs/pictures/$name.png"
done < "$root/docs/pictures.txt"

if ! [ -f "$samples/back.tga" ] || ! [ -f "$samples/front.tga" ]; then
  echo "no samples in $samples: the window's pictures are left as they are (install the package)" >&2
  exit 0
fi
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
  import -window "$window" "$root/docs/pictures/$1"
  echo "$root/docs/pictures/$1"
}
xdotool mousemove $((X + 690)) $((Y + 590))  # over the panel's corner: no readout
shoot screenshot.png
xdotool mousemove $((X + 420)) $((Y + 250))
shoot inspector.png
