#!/usr/bin/env bash
# Fuzzes every loader of a file the game reads (tests/fuzz) for SECONDS each (default 60),
# as many at once as there are cores. Needs clang; builds the fuzz preset's targets only.
# A crash, a hang (-timeout), a file lost or not read back stops a target and fails the
# run; the input that did it is left in build-fuzz/findings/<target>/.
#   bash scripts/fuzz.sh            # CI's short run
#   bash scripts/fuzz.sh 3600       # an hour a target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
targets=$(cd tests/fuzz && ls ./*.cpp | sed 's|^\./||; s|\.cpp$||')
cmake --build build-fuzz -j "$(nproc)" --target $(printf 'fuzz_%s ' $targets)
work=build-fuzz/runs
# Every input is written, read and often saved again with fsync: in memory that costs
# nothing, and the loaders are what is fuzzed, not the disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
rm -rf "$work" build-fuzz/findings
run() {
  local t=$1 corpus=$work/$1 findings=build-fuzz/findings/$1
  mkdir -p "$corpus" "$findings"
  # The checked-in seeds stay as they are; what the run learns goes to its own folder.
  cp tests/fuzz/corpus/"$t"/* "$corpus"/
  if ! XDG_DATA_HOME="$PWD/build-fuzz/player-data-guard" HOME="$PWD/build-fuzz/test-home" \
    build-fuzz/fuzz/fuzz_"$t" "$corpus" -dict=tests/fuzz/json.dict -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$findings"/ -print_final_stats=1 \
    >"$work/$t.log" 2>&1; then
    echo "fuzz_$t failed; its input is in $findings:" >&2
    tail -n 40 "$work/$t.log" >&2
    return 1
  fi
  echo "fuzz_$t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$t.log" | grep -o '[0-9]*$') inputs in ${seconds} s"
}
export -f run
export work seconds
printf '%s\n' $targets | xargs -P "$(nproc)" -I{} bash -c 'run {}'
bash scripts/check-data-guard.sh build-fuzz
