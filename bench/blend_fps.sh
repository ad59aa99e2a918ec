#!/usr/bin/env bash
# The render window's frame rate with both layers blended beyond glBlendFunc
# (separate alpha, other equations, a constant colour: "blend") against the
# default blending ("away"), alternated in one run (goal: at least 0.97).
# Usage: blend_fps.sh [BUILD] [SECONDS]
root=$(cd "$(dirname "$0")/.." && pwd)
exec "$root/bench/panel_fps.sh" "${1:-$root/build}" "${2:-5}" away blend 0.97
