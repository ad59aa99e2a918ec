#!/usr/bin/env bash
# Makes the manual's pictures from the built program, each from the setup of
# its name in docs/pictures/ and the options docs/pictures.txt gives it, with
# palvane --render and no display at all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
binary="$root/build/app/palvane"
[ -x "$binary" ] || { echo "no $binary: build it first" >&2; exit 2; }
cd "$root/docs/pictures"
while read -r name options; do
  case "$name" in ''|'#'*) continue ;; esac
  # shellcheck disable=SC2086  # the options are words of their own
  env -u DISPLAY "$binary" --render "$name.palvane" -o "$name.png" $options
  echo "$root/docs/pictures/$name.png"
done < "$root/docs/pictures.txt"
