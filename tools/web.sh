#!/usr/bin/env bash
# web.sh -- installs what is missing, builds the two pages with emscripten
# into build-web/ and serves them on 127.0.0.1, printing the address; Ctrl-C
# stops the server.
#
#   tools/web.sh [--build-only] [--port N] [--build-dir DIR]
#
# --build-only builds the site only: build-web/site holds static files (HTML,
# JS, WASM, CSS) for any web server. The port is 8000 unless --port says; 0
# takes a free one. --build-dir builds in DIR rather than build-web (the
# browser tests build in their own build folder); a relative DIR is under
# the top of the tree, as build-web is.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: tools/web.sh [--build-only] [--port N] [--build-dir DIR]" >&2
  exit 2
}

build_only=false
port=8000
build="build-web"
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) build_only=true ;;
    --port)
      [ $# -ge 2 ] || usage
      port=$2
      shift
      ;;
    --build-dir)
      [ $# -ge 2 ] || usage
      [ -n "$2" ] || usage
      build=$2
      shift
      ;;
    *) usage ;;
  esac
  shift
done
if ! [[ $port =~ ^[0-9]{1,5}$ ]] || ((10#$port > 65535)); then
  echo "web.sh: --port '$port': a port number from 0 to 65535 expected" >&2
  exit 2
fi

# emscripten, cmake and node: installed when missing.
tools/install-deps.sh web </dev/null

# Emscripten's optimiser loads acorn from Debian's node modules, where a node
# other than Debian's, first on PATH, does not look by itself.
export NODE_PATH=/usr/share/nodejs

# Debian ships emscripten's system libraries prebuilt, in a cache that it
# keeps frozen and read-only: even the first build compiles only our sources.
toolchain=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake
cmake -S web -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "The pages are in $build/site."

if ! $build_only; then
  exec node tools/static-server.mjs "$build/site" "$port"
fi
