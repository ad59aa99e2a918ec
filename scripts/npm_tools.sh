#!/usr/bin/env bash
# Installs the npm test tools (TypeScript, three.js and its types) into the
# folder given, from the committed lock file, unless that lock is in place.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dest=$1
if ! command -v npm >/dev/null; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends nodejs npm >/dev/null
fi
mkdir -p "$dest"
if cmp -s "$root/tests/npm_tools/package-lock.json" "$dest/package-lock.json" && [ -x "$dest/node_modules/.bin/tsc" ]; then
  exit 0
fi
cp "$root/tests/npm_tools/package.json" "$root/tests/npm_tools/package-lock.json" "$dest/"
(cd "$dest" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
