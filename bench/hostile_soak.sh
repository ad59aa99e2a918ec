#!/usr/bin/env bash
# A long hostile-use run: the real binary built with AddressSanitizer and
# UndefinedBehaviorSanitizer on a private Xvfb, driven at random for MINUTES
# (default 20) with keys, clicks and drags in the scene and the panel, the
# inspector and the grid, the choosers opened and cancelled, resizes from 1 × 1
# to 4000 × 3000, and reloads of good, bad and non-regular texture paths.
# Prints the resident memory every minute; exits non-zero on a crash, a hang
# (no frame drawn for 10 s with no dialog up) or a sanitizer report.
# Not part of the test command: it takes minutes.
# Usage: hostile_soak.sh [MINUTES] [SANITIZER_BUILD]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-20}
build=${2:-$root/build-sanitize}
if [ ! -x "$build/app/palvane" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPALVANE_SANITIZE=ON -DPALVANE_BENCH=OFF >/dev/null
  cmake --build "$build" --target palvane -j"$(nproc)" >/dev/null || exit 1
fi
. "$root/scripts/xvfb.sh"
start_private_xvfb

work=$(mktemp -d /tmp/palvane-soak-XXXXXX)
cp "$root/assets/front.tga" "$root/assets/back.tga" "$work/"
mkfifo "$work/pipe.tga"
head -c 100 "$root/assets/back.tga" > "$work/short.tga"   # a header and a few pixels
mkdir "$work/folder.tga"
python3 -c "import socket; s = socket.socket(socket.AF_UNIX); s.bind('$work/socket.tga')"
paths=("$work/back.tga" "$work/front.tga" back.tga "$work/pipe.tga" "$work/short.tga" "$work/folder.tga"
       "$work/socket.tga" /dev/zero /dev/null "$work/missing.tga" "$work/link.tga" "")
ln -s "$work/gone.tga" "$work/link.tga"

reports="$work/reports"
mkdir "$reports"
cd "$work"
ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=0:abort_on_error=1" \
UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1" \
  "$build/app/palvane" > "$work/stdout" 2>&1 &
pid=$!
window=$(find_palvane_window) || { echo "no window"; exit 1; }

failed=""
# Every window the program may put up over its own, so that one up is no hang.
dialogs='^(HATA|Open Texture|Select Texture Path|Save Frame|Frame not saved|Save Setup|Open Setup|Setup not opened|Setup not saved|Save Example|Example not saved|Not pasted)$'
alive() { kill -0 "$pid" 2>/dev/null; }
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null; }
rss() { awk '/VmRSS/ {print $2 " kB"}' "/proc/$pid/status" 2>/dev/null; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)"; }

# Closes what dialogs are up; a dialog that will not go for 10 s is a hang.
close_dialogs() {
  local deadline=$((SECONDS + 10)) shown
  while shown=$(xdotool search --onlyvisible --name "$dialogs" 2>/dev/null | head -n1) && [ -n "$shown" ]; do
    [ $SECONDS -ge $deadline ] && { failed="a dialog does not close"; return; }
    xdotool windowfocus --sync "$shown" key --clearmodifiers Escape 2>/dev/null
    sleep 0.2
  done
}

# The program draws frames all the time it is not in a dialog: its processor
# time moves on. Still for 10 s with no dialog up, it hangs.
check_answers() {
  local before=$(cpu) deadline=$((SECONDS + 10))
  while [ "$(cpu)" = "$before" ]; do
    alive || return
    [ $SECONDS -ge $deadline ] && { failed="hangs: no frame for 10 s ($(cat /proc/$pid/wchan 2>/dev/null))"; return; }
    close_dialogs
    sleep 0.2
  done
}

# Panel controls, from the panel's top left at its layout's 700 pixels.
panel_point() {  # name -> "x y" on the screen
  geometry
  local top=$((Y + HEIGHT - 236))
  case $1 in
    backField) echo "$((X + 335)) $((top + 40))" ;;
    backBrowse) echo "$((X + 448)) $((top + 40))" ;;
    folderBrowse) echo "$((X + 426)) $((top + 99))" ;;
    reload) echo "$((X + 216)) $((top + 124))" ;;
    background) echo "$((X + 14)) $((top + 99))" ;;
    rotateFront) echo "$((X + 164)) $((top + 149))" ;;
    backSrc) echo "$((X + 590)) $((top + 33))" ;;
    ball) echo "$((X + 508)) $((top + 175))" ;;
  esac
}

random_point() {  # anywhere in the window
  geometry
  echo "$((X + RANDOM % (WIDTH > 0 ? WIDTH : 1))) $((Y + RANDOM % (HEIGHT > 0 ? HEIGHT : 1)))"
}

act() {
  local p
  case $((RANDOM % 10)) in
    0|1) p=$(random_point); xdotool mousemove $p key --clearmodifiers \
           "$(printf '%s\n' g G Escape i c b s x q 1 space Return | shuf -n1)" 2>/dev/null ;;
    2) p=$(random_point); xdotool mousemove $p click 1 2>/dev/null ;;
    3) p=$(panel_point "$(printf '%s\n' background rotateFront backSrc ball | shuf -n1)")
       xdotool mousemove $p mousedown 1 mousemove_relative -- $((RANDOM % 80 - 40)) $((RANDOM % 80 - 40)) \
         mouseup 1 2>/dev/null ;;
    4) p=$(panel_point "$(printf '%s\n' backBrowse folderBrowse | shuf -n1)")
       xdotool mousemove $p click 1 2>/dev/null; sleep 0.5; close_dialogs ;;
    5) case $((RANDOM % 4)) in
         0) xdotool windowsize "$window" 1 1 ;;
         1) xdotool windowsize "$window" 4000 3000 ;;
         *) xdotool windowsize "$window" $((200 + RANDOM % 1000)) $((100 + RANDOM % 900)) ;;
       esac 2>/dev/null
       sleep 0.3
       [ $((RANDOM % 2)) = 0 ] && xdotool windowsize "$window" 700 600 2>/dev/null ;;
    6|7) xdotool windowsize "$window" 700 600 2>/dev/null; sleep 0.2
       p=$(panel_point backField)
       xdotool mousemove $p click 1 key --clearmodifiers ctrl+a 2>/dev/null
       xdotool type --delay 2 "${paths[$((RANDOM % ${#paths[@]}))]}" 2>/dev/null
       xdotool key --clearmodifiers Return 2>/dev/null
       p=$(panel_point reload); xdotool mousemove $p click 1 2>/dev/null
       sleep 0.3; close_dialogs ;;
    *) p=$(random_point); xdotool mousemove $p mousedown 1 mousemove_relative -- 30 -20 mouseup 1 2>/dev/null ;;
  esac
}

start=$SECONDS
next_report=$SECONDS
actions=0
while [ $((SECONDS - start)) -lt $((minutes * 60)) ] && [ -z "$failed" ]; do
  if [ $SECONDS -ge $next_report ]; then
    echo "minute $(((SECONDS - start) / 60)): $(rss), $actions actions"
    next_report=$((next_report + 60))
  fi
  act
  actions=$((actions + 1))
  alive || { failed="the program ended"; break; }
  close_dialogs
  check_answers
  if ls "$reports"/* >/dev/null 2>&1; then failed="a sanitizer report"; break; fi
done

alive && echo "end: $(rss), $actions actions"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if ls "$reports"/* >/dev/null 2>&1; then
  failed=${failed:-a sanitizer report}
  cat "$reports"/*
fi
if [ -n "$failed" ]; then
  echo "FAILED: $failed"
  tail -n 20 "$work/stdout"
  exit 1
fi
echo "passed: $actions actions in $minutes minutes, no crash, hang or report"
rm -rf "$work"
