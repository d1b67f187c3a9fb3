#!/usr/bin/env bash
# The whole test suite built by Clang with AddressSanitizer and UndefinedBehaviorSanitizer
# (the asan presets): a bad read or write, a leak at exit, or any undefined behaviour
# fails its test. Leaks the system libraries keep to the end are listed, each with why,
# in scripts/sanitizers/lsan-system.supp. The game binary is built too: the tests that
# run it run it sanitized. The preset's intercept_tls_get_addr=0 keeps Clang 14's guess at
# a library's thread-local block (wrong for today's glibc, now and then a range that
# points nowhere) out of the leak check; docs/ARCHITECTURE.md says more.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset asan >/dev/null
cmake --build --preset asan
rm -rf build-asan/player-data-guard build-asan/test-home/.local/share/rolling-pin-run build-asan/rolling-pin-run
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset asan -j "$(nproc)"
bash scripts/check-data-guard.sh build-asan
