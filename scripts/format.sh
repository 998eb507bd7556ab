#!/usr/bin/env bash
# Formats the tracked .cpp and .h files in place under .clang-format (with clang-format 14, as
# scripts/check-format.sh checks), or only the files named: bash scripts/format.sh FILE...
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null; then
  echo "format: $clang_format not found (bash scripts/setup.sh installs it)" >&2
  exit 2
fi
case "$("$clang_format" --version)" in
  *"version 14."*) ;;
  *) echo "format: clang-format 14 is needed, found: $("$clang_format" --version)" >&2; exit 2 ;;
esac

if [ $# -gt 0 ]; then
  "$clang_format" --style=file -i "$@"
else
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 16 -P "$(nproc)" "$clang_format" --style=file -i
fi
