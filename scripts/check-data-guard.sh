#!/usr/bin/env bash
# Fails when a test run wrote where a player's progress would live: under ctest that is
# the build's player-data-guard folder, HOME's fallback in test-home, or the working
# directory's fallback. Usage: check-data-guard.sh BUILD_DIR
set -euo pipefail
build=${1:?build directory}
status=0
for dir in "$build/player-data-guard" "$build/test-home/.local/share/rolling-pin-run" "$build/rolling-pin-run"; do
  if [ -e "$dir" ]; then
    echo "a test wrote into the player's data directory ($dir):" >&2
    find "$dir" >&2
    status=1
  fi
done
exit $status
