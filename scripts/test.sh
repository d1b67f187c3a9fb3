#!/usr/bin/env bash
# Builds everything and runs every test (window and screenshot tests under Xvfb).
# RP_PRESET picks the build: CI sets "ci", the same with warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
preset=${RP_PRESET:-default}
cmake --preset "$preset"
cmake --build --preset "$preset"
rm -rf build/player-data-guard build/test-home/.local/share/rolling-pin-run build/rolling-pin-run
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset default
bash scripts/check-data-guard.sh build
