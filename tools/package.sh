#!/usr/bin/env bash
# package.sh -- installs what is missing, builds, and makes the Debian
# package build/vantor_VERSION_ARCH.deb with CPack. Its last line of output is
# the package's path, for scripts:  deb=$(tools/package.sh | tail -n 1)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build package </dev/null
tools/build.sh
log=build/cpack.log
if ! cpack -G DEB --config build/CPackConfig.cmake -B build >"$log" 2>&1; then
  cat "$log" >&2
  echo "package.sh: cpack failed" >&2
  exit 1
fi
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' "$log")
[ -f "$deb" ] || {
  cat "$log" >&2
  echo "package.sh: cpack named no .deb" >&2
  exit 1
}
echo "$deb"
