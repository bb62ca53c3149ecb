#!/usr/bin/env bash
# web.sh -- installs what is missing, builds the two pages with emscripten
# into build-web/ and serves them on 127.0.0.1, printing the address; Ctrl-C
# stops the server.
#
#   tools/web.sh [--build-only] [--port N] [--build-dir DIR] [--help]
#
# --build-only builds the site only: build-web/site holds static files (HTML,
# JS, WASM, CSS) for any web server. The port is 8000 unless --port says; 0
# takes a free one. A port that something already listens on is refused
# before anything is installed or built. --build-dir builds in DIR rather
# than build-web (the browser tests build in their own build folder); a
# relative DIR is under the top of the tree, as build-web is. Compiler
# warnings are errors in CI (CI=true, or VANTOR_WERROR=ON); the link step's
# are not.
set -euo pipefail
cd "$(dirname "$0")/.."

usage_line="usage: tools/web.sh [--build-only] [--port N] [--build-dir DIR] [--help]"

usage() {
  echo "$usage_line" >&2
  exit 2
}

help() {
  echo "$usage_line"
  echo
  echo "Builds the pages vantor.html and vantor-manual.html with emscripten into"
  echo "build-web/site (installing what is missing) and serves them on 127.0.0.1,"
  echo "printing the address; Ctrl-C stops the server."
  echo
  echo "  --build-only     build the site only: static files for any web server"
  echo "  --port N         serve on port N (default 8000; 0 takes a free one); a"
  echo "                   port in use is refused before the build"
  echo "  --build-dir DIR  build in DIR (relative: under the top of the tree)"
  echo "  --help           print this text and end"
  exit 0
}

# in_use PORT: something accepts connections on 127.0.0.1:PORT.
in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

build_only=false
port=8000
build="build-web"
while [ $# -gt 0 ]; do
  case $1 in
    --help) help ;;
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
if ! $build_only && ((10#$port != 0)) && in_use "$((10#$port))"; then
  echo "web.sh: --port $port: in use on 127.0.0.1; choose another (0 takes a free one)" >&2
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
source tools/werror.sh
cmake -S web -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DVANTOR_WERROR="$werror" >/dev/null
cmake --build "$build" -j "$(nproc)"
echo "The pages are in $build/site."

if ! $build_only; then
  exec node tools/static-server.mjs "$build/site" "$port"
fi
