#!/usr/bin/env bash
# clang-tidy (.clang-tidy: the bug-prone and performance checks) on the game's sources a
# change touched. "Changed" is what the checked-out commit brought compared to its first
# parent: for a merge into main, everything the merge lands; for a plain commit, that
# commit. RP_TIDY_BASE=REV compares with another revision instead (e.g. main, on a branch);
# a commit without a parent checks every source. A changed header is checked through the
# source beside it.
set -euo pipefail
cd "$(dirname "$0")/../.."
base=${RP_TIDY_BASE:-HEAD^1}
if git rev-parse -q --verify "$base^{commit}" >/dev/null; then
  changed=$(git diff --name-only --diff-filter=d "$base" HEAD -- 'src/*.cpp' 'src/*.h')
elif [ -n "${RP_TIDY_BASE:-}" ]; then
  echo "RP_TIDY_BASE=$RP_TIDY_BASE is no revision here" >&2
  exit 1
else
  changed=$(git ls-files 'src/*.cpp' 'src/*.h')
fi
sources=$(for f in $changed; do
  case $f in
    *.h) [ -e "${f%.h}.cpp" ] && echo "${f%.h}.cpp" ;;
    *) echo "$f" ;;
  esac
done | sort -u)
if [ -z "$sources" ]; then
  echo "no game source changed since $base"
  exit 0
fi
# A compile database of its own, with Clang's flags.
cmake --preset ci-tidy >/dev/null
# clang-tidy counts the warnings it read in the system's headers, one line a file: dropped.
set +e
echo "$sources" | tr '\n' '\0' |
  xargs -0 -P "$(nproc)" -n 4 clang-tidy -p build-ci-tidy --quiet 2>&1 |
  grep -v '^[0-9]* warnings\? generated\.$'
status=${PIPESTATUS[2]}
set -e
[ "$status" -eq 0 ] || { echo "clang-tidy found the above" >&2; exit 1; }
echo "$(echo "$sources" | wc -l) changed sources tidy"
