#!/usr/bin/env bash
# Formats the C++ sources with the repository's .clang-format; with --check, lists the files
# that differ and fails instead of changing them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
# clang-format 19 is in Debian 12 and 13 alike and formats the same on both; other versions
# disagree with it on a few lines, so no other one is taken.
tool=$(command -v clang-format-19 || true)
if [ -z "$tool" ]; then
    "$root/scripts/install-deps.sh" clang-format-19
    tool=$(command -v clang-format-19)
fi
# The files are git's: a machine without git would otherwise check none and pass.
command -v git >/dev/null || "$root/scripts/install-deps.sh" git
listed="$(git ls-files '*.cpp' '*.h')"
mapfile -t files <<<"$listed"
[ -n "$listed" ] || { echo "format.sh: git lists no C++ files in $root" >&2; exit 1; }
if [ "${1:-}" = "--check" ]; then
    differ=()
    for file in "${files[@]}"; do
        "$tool" "$file" | cmp -s - "$file" || differ+=("$file")
    done
    if [ ${#differ[@]} -gt 0 ]; then
        echo "Not formatted with .clang-format (run scripts/format.sh):" >&2
        printf '  %s\n' "${differ[@]}" >&2
        exit 1
    fi
    echo "All ${#files[@]} C++ files follow .clang-format."
else
    "$tool" -i "${files[@]}"
fi
