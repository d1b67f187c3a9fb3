#!/usr/bin/env bash
# Measures the game against its performance goals and prints the medians:
#   every benchmark in BUILD/bench (the headless frame of the level, dispatch, triggers,
#   rendering, the sound bank), the app's --measure mode in a real window (exec to the
#   first presented frame, the main thread's CPU in a frame of play, the CPU per frame of
#   every thread at 1920x1080), the idle menu's share of a core, a headless level run per
#   frame, and the peak memory of a headless and a rendering run.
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

# Runs a command with a display: the real one, or a virtual one with room for a
# 1920x1080 window (a window larger than the screen opens shrunk to fit).
with_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 2000x1200x24" "$@"; fi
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

# One field of the measuring mode's JSON line.
field() { sed -E "s/.*\"$1\":\"?([^,\"}]*).*/\1/"; }

echo
echo "## Play in a window ($RUNS runs each of --measure --frames 300: the bot plays, frames of play timed)"
firsts=(); frames=(); mains=(); cpus=(); big=(); renderer=""
for _ in $(seq "$RUNS"); do
  # At the display's rate, as a player sees it: one step and one drawn frame at a time.
  line=$(with_display "$APP" --measure --frames 300 --fps 60 --data-dir "$(fresh)" 2>/dev/null | tail -1) || true
  renderer=$(sed -E 's/.*"renderer":"([^"]*)".*/\1/' <<<"$line")
  firsts+=("$(field ms_to_first_frame <<<"$line")")
  mains+=("$(field median_main_cpu_ms <<<"$line")")
  # Uncapped at 1920x1080: what a frame costs every thread, the GL driver's included.
  line=$(with_display "$APP" --measure --frames 300 --fps 0 --size 1920x1080 --data-dir "$(fresh)" 2>/dev/null | tail -1) || true
  frames+=("$(field median_frame_ms <<<"$line")")
  big+=("$(field cpu_ms_per_frame <<<"$line")")
done
echo "renderer:                               $renderer"
echo "exec to first presented frame (ms):     $(printf '%s\n' "${firsts[@]}" | median)   goal <= 150"
echo "main-thread CPU, frame of play 540x960: $(printf '%s\n' "${mains[@]}" | median)   goal <= 1 ms"
echo "window drawn at:                         $(field size <<<"$line")"
echo "frame, 1920x1080 uncapped (ms):         $(printf '%s\n' "${frames[@]}" | median)"
echo "CPU per frame, 1920x1080, all threads:  $(printf '%s\n' "${big[@]}" | median)   goal <= 0.6 x the build before"

echo
echo "## The menu left alone ($RUNS runs: process CPU over 4 s, after 2 s to settle)"
# The process's CPU ticks (user + system) at 2 s and 6 s after it starts, as a share of
# a core. A script of its own, since xvfb-run's shell passes no functions on.
idle_menu='
  "$1" --start-scene menu --data-dir "$2" >/dev/null 2>&1 &
  pid=$!
  ticks() { awk "{print \$14 + \$15}" "/proc/$pid/stat"; }
  sleep 2; a=$(ticks); sleep 4; b=$(ticks)
  kill "$pid"; wait "$pid" 2>/dev/null
  awk -v a="$a" -v b="$b" -v hz="$(getconf CLK_TCK)" "BEGIN {printf \"%.2f\n\", (b - a) / hz / 4}"'
# A fresh record opens on the daily-rewards panel, which fills the screen; once the day's
# reward is taken the menu itself shows, its runners running behind the buttons. The
# reward calendar counts days since 1970 by the local date.
claimed() {
  local dir
  dir=$(fresh)
  printf '{"lastClaimDay": %s, "dayIndex": 1, "streak": 1, "timedAvailableAtMs": 0}\n' \
    "$(($(date -u -d "$(date +%F)" +%s) / 86400))" >"$dir/rewards.json"
  echo "$dir"
}
cores=(); bare=()
for _ in $(seq "$RUNS"); do
  cores+=("$(with_display bash -c "$idle_menu" idle "$APP" "$(fresh)")")
  bare+=("$(with_display bash -c "$idle_menu" idle "$APP" "$(claimed)")")
done
echo "idle menu at 60 fps, daily panel (cores): $(printf '%s\n' "${cores[@]}" | median)   goal < 0.25"
echo "idle menu at 60 fps, the menu (cores):    $(printf '%s\n' "${bare[@]}" | median)   goal < 0.25"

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
