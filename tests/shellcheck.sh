#!/usr/bin/env bash
# Runs shellcheck, at every level down to style, over every shell script of the project: the
# files under version control that end in .sh, start with a shell's #! line, or name their
# shell in a shellcheck directive. A finding that is meant stays, disabled on its line with
# the reason.
set -euo pipefail
wurzel=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$wurzel"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t dateien < <(git ls-files)
else
    mapfile -t dateien < <(find . -path ./.git -prune -o -path './build*' -prune -o -type f -print |
        sed 's|^\./||')
fi
skripte=()
for datei in "${dateien[@]}"; do
    [ -f "$datei" ] || continue
    if [[ $datei == *.sh ]] || head -n1 "$datei" | grep -qE '^#!.*[/ ](ba)?sh\b' ||
        head -n1 "$datei" | grep -q '^# shellcheck shell='; then
        skripte+=("$datei")
    fi
done
# The entry points must be among them, or the search above has gone wrong.
for muss in play test .ci/run scripts/pakete.sh tests/x11/x11lib.sh; do
    printf '%s\n' "${skripte[@]}" | grep -qx "$muss" || { echo "FAIL: $muss not found" >&2; exit 1; }
done
shellcheck --external-sources --severity=style "${skripte[@]}"
echo "shellcheck ok: ${#skripte[@]} scripts"
