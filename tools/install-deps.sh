#!/usr/bin/env bash
# install-deps.sh -- installs the Debian packages that building, running and
# testing Vantor need, when any is missing, and what builds and checks its
# Debian package. Uses sudo only when not root.
set -euo pipefail

packages=(
  cmake g++ make pkg-config clang-tidy shellcheck
  freeglut3-dev libglu1-mesa-dev libgl-dev libpng-dev libgif-dev libgtest-dev
  xvfb xauth libgl1-mesa-dri x11-utils xdotool imagemagick
  scdoc dpkg-dev lintian desktop-file-utils appstream man-db
  libbenchmark-dev valgrind
  emscripten chromium nodejs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# npm: part of some node packages, a package of its own with Debian's node.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
