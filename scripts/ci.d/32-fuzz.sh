#!/usr/bin/env bash
# A minute of fuzzing on every loader of a file the game reads (a longer run: scripts/fuzz.sh SECONDS).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/fuzz.sh 60
