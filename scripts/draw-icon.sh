#!/usr/bin/env bash
# Redraws the game's menu icon, desktop/rollingpin.png, with the game itself: a screenshot
# of the bot's chase (the wife close behind her husband on the park stretch), cut to the
# 256x256 square around the two of them.
# Usage: scripts/draw-icon.sh [BUILD_DIR]   (default: build; needs a built rollingpin)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
[ -x "$BUILD/rollingpin" ] || { echo "no $BUILD/rollingpin: build first" >&2; exit 1; }
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
shot=(--screenshot "$SCRATCH/shot.png" --start-scene level --autoplay --seed 7 --frames 700
      --size 384x683 --data-dir "$SCRATCH")
if [ -n "${DISPLAY:-}" ]; then
  "$BUILD/rollingpin" "${shot[@]}"
else
  xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD/rollingpin" "${shot[@]}"
fi
python3 scripts/crop-png.py "$SCRATCH/shot.png" desktop/rollingpin.png 64 240 256 256
echo "drew desktop/rollingpin.png"
