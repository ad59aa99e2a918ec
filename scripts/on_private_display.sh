#!/usr/bin/env bash
# Runs one command on an X display of its own (a private Xvfb that stops with
# it), so that tests driving windows with the pointer and keyboard can run side
# by side without meeting on one screen.
set -euo pipefail
. "$(dirname "$0")/xvfb.sh"
start_private_xvfb
"$@"
