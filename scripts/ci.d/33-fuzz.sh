#!/usr/bin/env bash
# A minute of fuzzing on each loader of a file the game reads (tests/fuzz): no crash, no
# hang, no undefined behaviour, a refused file kept aside byte for byte, a taken one read
# back the same. A longer run: bash scripts/fuzz.sh SECONDS.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/fuzz.sh 60
