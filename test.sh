#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest.
# PRESET=asan ./test.sh runs the same suite under AddressSanitizer + UBSan.
set -euo pipefail
cd "$(dirname "$0")"
preset="${PRESET:-dev}"
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# The browser test takes minutes: it runs after the others and says what it does as it goes.
status=0
ctest --preset "$preset" -E '^web\.' || status=$?
ctest --preset "$preset" -R '^web\.' --verbose || status=$?
exit "$status"
