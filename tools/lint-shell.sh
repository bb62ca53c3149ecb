#!/usr/bin/env bash
# lint-shell.sh -- runs shellcheck over every shell script of the project: the
# files ending in .sh and those whose first line names sh or bash. Build
# folders and installed npm packages are not the project's own.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v shellcheck >/dev/null || { echo "shellcheck is missing (tools/install-deps.sh installs it)" >&2; exit 1; }

scripts=()
while IFS= read -r -d '' file; do
    case $file in
    *.sh) scripts+=("$file") ;;
    *) head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh\b' && scripts+=("$file") ;;
    esac
done < <(find . -type d \( -name .git -o -name 'build*' -o -name node_modules \) -prune -o -type f -print0)

[ ${#scripts[@]} -gt 0 ] || { echo "no shell scripts found" >&2; exit 1; }
shellcheck -x "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"
