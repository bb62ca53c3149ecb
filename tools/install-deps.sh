#!/usr/bin/env bash
# install-deps.sh -- installs the Debian packages of the named groups that are
# missing; with no group, those of every group. Each command of tools/ names
# only the groups it needs. Uses sudo only when not root.
#
#   tools/install-deps.sh [GROUP...]
#
#   build    configuring and building build/: the programs, the manual pages (and man
#            to read them, man -l build/docs/man/vantor.6), the tests
#   run      running the programs: EGL's software renderer for the replay's pictures; for the
#            viewers without a display a private Xvfb, keys, screenshots
#   test     everything the test suite needs (build, run, web and package among it)
#   web      building and serving the pages with emscripten
#   browser  the pages in Debian's headless chromium, driven from node (web among it)
#   package  making the Debian package
#   bench    everything tools/bench.sh measures with
set -euo pipefail

# packages_of GROUP: the group's packages, those of the groups it builds on included.
packages_of() {
  case $1 in
    build) echo cmake g++ make pkg-config freeglut3-dev libglu1-mesa-dev libgl-dev libegl-dev libx11-dev libpng-dev libgif-dev \
      libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libgtest-dev scdoc man-db ;;
    run) echo libegl-mesa0 libgl1-mesa-dri xvfb xauth xdotool imagemagick ;;
    web) echo cmake make emscripten nodejs esbuild ;;
    browser) echo "$(packages_of web)" chromium npm ;;
    package) echo "$(packages_of build)" dpkg-dev file ;;
    test) echo "$(packages_of build)" "$(packages_of run)" "$(packages_of browser)" "$(packages_of package)" \
      x11-utils clang-tidy shellcheck shfmt lintian desktop-file-utils appstream libxml2-utils ;;
    bench) echo "$(packages_of build)" "$(packages_of run)" "$(packages_of browser)" \
      libbenchmark-dev valgrind ;;
    *)
      echo "install-deps.sh: unknown group '$1' (build, run, test, web, browser, package, bench)" >&2
      exit 2
      ;;
  esac
}

groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=(build run test web browser package bench)
for g in "${groups[@]}"; do
  packages_of "$g" >/dev/null
done
read -r -a packages <<<"$(for g in "${groups[@]}"; do packages_of "$g"; done | tr ' ' '\n' | sort -u | tr '\n' ' ')"

missing=()
for p in "${packages[@]}"; do
  case $p in
    # npm: part of some node packages, a package of its own with Debian's node.
    npm) command -v npm >/dev/null || missing+=(npm) ;;
    *) dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p") ;;
  esac
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
  "${missing[@]}" </dev/null
