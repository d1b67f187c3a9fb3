#!/usr/bin/env bash
# The tests whose code runs threads, built by Clang with ThreadSanitizer (the tsan
# presets): the analytics SDK's workers, the start scene that starts them, the sound
# bank whose clips are made each on a thread of its own, and the windowed run that makes
# the bank on a worker. A data race or a lock taken in
# two orders fails its test. Only these binaries are built. The test preset has Mesa's
# software renderer draw on the calling thread (LP_NUM_THREADS=0) and keeps its GL
# calls there too (mesa_glthread=false): its own workers are not built for
# ThreadSanitizer, which cannot see their locking and reports races inside the driver.
set -euo pipefail
cd "$(dirname "$0")/../.."
binaries=(tests_platform_sdk tests_analytics tests_content_assets tests_content_level tests_frontend_e2e)
cmake --preset tsan >/dev/null
cmake --build --preset tsan --target "${binaries[@]}"
labels=$(IFS='|'; echo "${binaries[*]}")
rm -rf build-tsan/player-data-guard build-tsan/test-home/.local/share/rolling-pin-run build-tsan/rolling-pin-run
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset tsan -j "$(nproc)" -L "^($labels)\$"
bash scripts/check-data-guard.sh build-tsan
