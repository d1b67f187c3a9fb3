#!/usr/bin/env bash
# Everything CI checks: the README's test command first, then each extra check in
# scripts/ci.d/ in name order. Each step prints how long it took, and the run ends with
# every step's seconds together (the budget is 30 minutes on two cores; see the build
# notes in docs/ARCHITECTURE.md).
set -euo pipefail
cd "$(dirname "$0")/.."
timings=()
step() {
  local name=$1
  shift
  local start=$SECONDS
  echo "== $name"
  "$@"
  timings+=("$(printf '%6d s  %s' $((SECONDS - start)) "$name")")
  echo "== $name: ok ($((SECONDS - start)) s)"
}
# CI builds with warnings as errors; a player's build only shows them.
export RP_PRESET=ci
step "build and test" bash scripts/test.sh
for check in scripts/ci.d/*.sh; do
  [ -e "$check" ] || continue
  step "$(basename "$check" .sh)" bash "$check"
done
echo "== every step passed, on $(nproc) cores:"
printf '%s\n' "${timings[@]}"
printf '%6d s  %s\n' "$SECONDS" "in all"
