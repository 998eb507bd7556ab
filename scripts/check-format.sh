#!/usr/bin/env bash
# Fails, naming the files, when a tracked .cpp or .h differs from what clang-format makes of it
# under .clang-format. The output differs between clang-format versions: the tree is kept in the
# form of Debian 12's clang-format 14 (scripts/setup.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null; then
  echo "check-format: $clang_format not found (bash scripts/setup.sh installs it)" >&2
  exit 2
fi
version="$("$clang_format" --version)"
case "$version" in
  *"version 14."*) ;;
  *) echo "check-format: clang-format 14 is needed, found: $version" >&2; exit 2 ;;
esac

# One clang-format per file, the files spread over the cores; each prints its name if it differs.
differing="$(git ls-files -z -- '*.cpp' '*.h' |
  xargs -0 -r -n 16 -P "$(nproc)" bash -c '
    for f; do
      "$0" --style=file "$f" | cmp -s - "$f" || echo "$f"
    done' "$clang_format" | sort)"

if [ -n "$differing" ]; then
  echo "These files are not formatted as .clang-format says:" >&2
  echo "$differing" | sed 's/^/  /' >&2
  echo "Run: bash scripts/format.sh   (then review and commit the change)" >&2
  exit 1
fi
echo "check-format: every tracked .cpp and .h is formatted"
