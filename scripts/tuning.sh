#!/usr/bin/env bash
# How the level's hit budget plays: the autoplay bot overlooking 0 %, 10 % and 30 % of the
# hurdles it meets, and nobody at the controls, each over SEEDS seeds (1..SEEDS). Prints a
# table of how the levels ended: caught, lost by distance, lost by hits (the revival screen
# ran out), and how many levels took a revival. The bot's rows come twice: a player who
# never watches the revival video, and one who always does.
# Usage: scripts/tuning.sh [BUILD_DIR] [SEEDS]   (defaults: build, 50)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
SEEDS=${2:-50}
APP="$BUILD/rollingpin"
[ -x "$APP" ] || { echo "no $APP: build first (cmake --build $BUILD)" >&2; exit 1; }

# One row: the levels' JSON lines counted by result.
row() {
  local name=$1
  shift
  "$APP" --headless --levels "$SEEDS" --seed 1 "$@" | awk -v name="$name" -F'"result":"' '
    { split($2, a, "\""); r[a[1]]++; if ($0 ~ /"revived":[1-9]/) revived++ }
    END { printf "| %s | %d | %d | %d | %d |\n", name, r["caught"], r["distance"], r["revival_expired"], revived }'
}

echo "| $SEEDS seeds | caught | lost by distance | lost by hits | revived |"
echo "|---|---|---|---|---|"
for rate in 0 0.1 0.3; do
  row "bot, $(awk -v r="$rate" 'BEGIN { printf "%d", r * 100 }') % mistakes, no revival" --autoplay --mistakes "$rate" --no-revive
done
for rate in 0 0.1 0.3; do
  row "bot, $(awk -v r="$rate" 'BEGIN { printf "%d", r * 100 }') % mistakes, revives" --autoplay --mistakes "$rate"
done
row "idle" 
