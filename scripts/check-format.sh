#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted as .clang-format says
# (clang-format 14). Prints the places that differ and fails if there are any.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
FORMAT="${CLANG_FORMAT:-}"
if [ -z "$FORMAT" ]; then
    if command -v clang-format-14 >/dev/null; then FORMAT=clang-format-14; else FORMAT=clang-format; fi
fi
case "$("$FORMAT" --version)" in
*"version 14."*) ;;
*) echo "check-format: $FORMAT is not clang-format 14" >&2; exit 1 ;;
esac
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.h.in')
"$FORMAT" --dry-run --Werror "${files[@]}"
echo "check-format: ${#files[@]} files formatted"
