#!/usr/bin/env bash
# Every C++ file the repository holds is formatted as .clang-format says; fails on any
# difference and names the files (clang-format -i FILE mends one).
set -euo pipefail
cd "$(dirname "$0")/../.."
unformatted=$(git ls-files -z '*.cpp' '*.h' |
  xargs -0 -P "$(nproc)" -I{} sh -c 'clang-format --style=file "$1" | cmp -s - "$1" || echo "$1"' _ {})
if [ -n "$unformatted" ]; then
  echo "not formatted as .clang-format says (run clang-format -i on them):" >&2
  echo "$unformatted" | sort >&2
  exit 1
fi
echo "$(git ls-files '*.cpp' '*.h' | wc -l) files formatted"
