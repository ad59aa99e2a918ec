#!/usr/bin/env bash
# The render window's frame rate with the pixel inspector shown and the pointer
# resting over the scene ("over") against the pointer away over the panel
# ("away"), alternated (goal: at least 0.9). Usage: inspector_fps.sh [BUILD] [SECONDS]
root=$(cd "$(dirname "$0")/.." && pwd)
exec "$root/bench/panel_fps.sh" "${1:-$root/build}" "${2:-5}" away over 0.9
