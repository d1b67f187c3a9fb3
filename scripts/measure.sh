#!/usr/bin/env bash
# Measures the game against its performance goals and prints the medians:
#   every benchmark in BUILD/bench, the app's --measure mode (rendered frame, time to the
#   first frame), a headless level run per frame, and the peak memory of a headless and a
#   rendering run.
# Usage: scripts/measure.sh [BUILD_DIR] [RUNS]   (defaults: build, 5)
# Needs a built tree (cmake --build BUILD_DIR); windowed runs go under xvfb-run when
# there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
RUNS=${2:-5}
APP="$BUILD/rollingpin"
[ -x "$APP" ] || { echo "no $APP: build first (cmake --build $BUILD)" >&2; exit 1; }

SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT

# Runs a command with a display: the real one, or a virtual one.
with_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}

median() { sort -n | awk '{v[NR] = $1} END {if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# A fresh data directory per run, so no run reads the record another wrote.
fresh() { mktemp -d "$SCRATCH/data.XXXX"; }

echo "# $(date -u +%Y-%m-%d) on $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"

echo
echo "## Benchmarks (medians of the repetitions)"
for b in "$BUILD"/bench/*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  runner=()
  [ "$name" = bench_render ] && runner=(with_display)
  # A benchmark that sets its own repetitions keeps them; the others get five.
  echo "$name:"
  "${runner[@]}" "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    grep -E '_median|ERROR' | sed -E 's/\/min_time:[0-9.]+//; s/\/repeats:[0-9]+//; s/\/manual_time//; s/^/  /' || true
done

echo
echo "## Rendered frames of the level ($RUNS runs of --measure --frames 300 at 540x960)"
firsts=(); frames=(); steps=(); renderer=""
for _ in $(seq "$RUNS"); do
  line=$(with_display "$APP" --measure --frames 300 --start-scene level --data-dir "$(fresh)" 2>/dev/null | tail -1)
  renderer=$(sed -E 's/.*"renderer":"([^"]*)".*/\1/' <<<"$line")
  firsts+=("$(sed -E 's/.*"ms_to_first_frame":([0-9.]+).*/\1/' <<<"$line")")
  frames+=("$(sed -E 's/.*"median_frame_ms":([0-9.]+).*/\1/' <<<"$line")")
  steps+=("$(sed -E 's/.*"median_step_ms":([0-9.]+).*/\1/' <<<"$line")")
done
echo "renderer:                  $renderer"
echo "rendered frame (ms):       $(printf '%s\n' "${frames[@]}" | median)   goal <= 16.7"
echo "start to first frame (ms): $(printf '%s\n' "${firsts[@]}" | median)   goal <= 250"
echo "step while rendering (ms): $(printf '%s\n' "${steps[@]}" | median)"

echo
echo "## Headless levels with the autoplay bot (--levels 3 --seed 1, load and bot included)"
per=()
for _ in $(seq "$RUNS"); do
  start=$(date +%s.%N)
  out=$("$APP" --headless --levels 3 --autoplay --seed 1 --data-dir "$(fresh)")
  end=$(date +%s.%N)
  n=$(sed -E 's/.*"frames":([0-9]+).*/\1/' <<<"$out" | awk '{s += $1} END {print s}')
  per+=("$(awk -v a="$start" -v b="$end" -v n="$n" 'BEGIN {printf "%.1f", (b - a) * 1e6 / n}')")
done
echo "frames:                    $n"
echo "per frame (us):            $(printf '%s\n' "${per[@]}" | median)"

echo
echo "## Peak memory (maximum resident set, MB)"
if [ ! -x /usr/bin/time ]; then
  echo "no /usr/bin/time (Debian package: time)"
  exit 0
fi
peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk '/Maximum resident/ {printf "%.1f\n", $6 / 1024}'; }
headless=(); shot=()
for _ in $(seq 3); do
  headless+=("$(peak "$APP" --headless --levels 1 --autoplay --seed 1 --data-dir "$(fresh)")")
  shot+=("$(with_display /usr/bin/time -v "$APP" --screenshot "$SCRATCH/shot.png" --frames 600 \
    --data-dir "$(fresh)" 2>&1 >/dev/null | awk '/Maximum resident/ {printf "%.1f\n", $6 / 1024}')")
done
echo "headless, one level:       $(printf '%s\n' "${headless[@]}" | median)   goal <= 80"
echo "screenshot, 600 frames:    $(printf '%s\n' "${shot[@]}" | median)   goal <= 80"
