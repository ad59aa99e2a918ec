#!/usr/bin/env bash
# Installs the Debian packages Palvane builds, runs and tests with, when any is
# missing: through apt-get as root, else through sudo.
set -euo pipefail
packages=(
  cmake make g++ pkg-config
  freeglut3-dev libglu1-mesa-dev libgl-dev libegl-dev libgl1-mesa-dri libgtk-3-dev libimgui-dev libstb-dev
  googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick xclip
  dpkg-dev desktop-file-utils locales
  libvulkan-dev mesa-vulkan-drivers g++-mingw-w64-x86-64 mingw-w64-x86-64-dev
  libopenexr-dev chromium nlohmann-json3-dev
  lintian scdoc appstream glslang-tools
  libpng-dev libjpeg-dev libgif-dev libtiff-dev libwebp-dev libexif-dev python3-pil
  libfreetype-dev fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
