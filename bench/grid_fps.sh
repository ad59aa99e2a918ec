#!/usr/bin/env bash
# The render window's frame rate with the pair grid of the front layer shown
# ("grid") against the normal view ("away": the same program, pointer over the
# panel), alternated (goal: at least 0.25); once with a still scene, whose grid
# is drawn once and then copied, and once with the front layer spinning, which
# draws all 72 cells every frame. Usage: grid_fps.sh [BUILD] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/bench/panel_fps.sh" "${1:-$root/build}" "${2:-5}" away grid 0.25
"$root/bench/panel_fps.sh" "${1:-$root/build}" "${2:-5}" away-spin grid-spin 0.25
