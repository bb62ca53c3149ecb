#!/usr/bin/env bash
# lint-shell.sh -- checks every shell script of the project: the files ending
# in .sh and those whose first line names sh or bash. Build folders and
# installed npm packages are not the project's own.
#
#   tools/lint-shell.sh shellcheck   shellcheck's warnings
#   tools/lint-shell.sh shfmt        the form of .editorconfig (two-space
#                                    indent, case items indented), as shfmt
#                                    prints it; shfmt -w fixes a script
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-}
case $tool in
  shellcheck | shfmt) ;;
  *)
    echo "usage: tools/lint-shell.sh shellcheck|shfmt" >&2
    exit 2
    ;;
esac
command -v "$tool" >/dev/null || {
  echo "$tool is missing (tools/install-deps.sh test installs it)" >&2
  exit 1
}

scripts=()
while IFS= read -r -d '' file; do
  case $file in
    *.sh) scripts+=("$file") ;;
    *) head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b' && scripts+=("$file") ;;
  esac
done < <(find . -type d \( -name .git -o -name 'build*' -o -name node_modules \) -prune -o -type f -print0)

[ ${#scripts[@]} -gt 0 ] || {
  echo "no shell scripts found" >&2
  exit 1
}
case $tool in
  shellcheck) shellcheck -x "${scripts[@]}" ;;
  # shfmt reads the form from .editorconfig; -d prints what differs and fails.
  shfmt) shfmt -d "${scripts[@]}" ;;
esac
echo "$tool: ${#scripts[@]} scripts clean"
