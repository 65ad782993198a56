#!/bin/sh
# The layout of the C++ sources against the project's .clang-format: lists
# every file that clang-format would change and exits 1 when there is one.
#   tools/check-format.sh [ROOT]     (default: this source tree)
# In a git work tree the files are those git knows (tracked or new, not
# ignored); elsewhere every .cpp and .h below ROOT. Fix with clang-format -i.
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files -co --exclude-standard -- '*.cpp' '*.h')
else
  files=$(find . -name '*.cpp' -o -name '*.h')
fi
bad=""
for f in $files; do
  [ -f "$f" ] || continue
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || bad="$bad $f"
done
if [ -n "$bad" ]; then
  for f in $bad; do echo "$f: not laid out by .clang-format (clang-format -i $f)"; done
  exit 1
fi
echo "every C++ source is laid out by .clang-format"
