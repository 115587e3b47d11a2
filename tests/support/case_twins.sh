#!/usr/bin/env bash
# No two files or folders of the tree may have names that differ only by
# case: on a checkout that ignores case (Windows, macOS) one would overwrite
# the other.
#   case_twins.sh SOURCE_DIR
set -euo pipefail
cd "${1:?usage: case_twins.sh SOURCE_DIR}"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    names=$(git ls-files)
else
    names=$(find . -path ./.git -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||')
fi
# Every folder on the way counts too.
paths=$(printf '%s\n' "$names" | awk -F/ '{ p = ""; for (i = 1; i <= NF; i++) { p = p (i > 1 ? "/" : "") $i; print p } }' | sort -u)
twins=$(printf '%s\n' "$paths" | awk '{ key = tolower($0); if (key in seen) print seen[key] "  and  " $0; else seen[key] = $0 }')
if [ -n "$twins" ]; then
    echo "FAIL: names that differ only by case:"
    printf '%s\n' "$twins"
    exit 1
fi
echo "no two names differ only by case ($(printf '%s\n' "$paths" | wc -l) paths)"
