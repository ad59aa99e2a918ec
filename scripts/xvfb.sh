# Sourced: starts a private Xvfb on a free display, exports DISPLAY, and stops it
# when the sourcing script exits. Depth 24, as a desktop's screen is; 1280 × 1024
# unless PALVANE_XVFB_SCREEN gives another (2560x1600x24, say).
start_private_xvfb() {
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${PALVANE_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
  for _ in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  [ -s "$fdfile" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  # GTK without a session bus: keep its settings in memory, skip accessibility.
  export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1
}

# Prints the id of Palvane's render window once it is mapped (10 s at most);
# prints nothing and fails when it never comes.
find_palvane_window() {
  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Palvane v0\.2 :: ' 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.1
  done
  return 1
}
