#!/usr/bin/env bash
# Builds everything and runs every test (window and screenshot tests under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default
cmake --build --preset default
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset default
