#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test with CTest.
# PRESET=asan ./test.sh runs the same suite under AddressSanitizer + UBSan.
set -euo pipefail
cd "$(dirname "$0")"
preset="${PRESET:-dev}"
scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# The tests labelled long (builds of their own, clang-tidy, the fuzzers, the real window, the
# browser test) take minutes: they run after the others, with their output shown as it comes,
# so that each says what it does as it goes.
status=0
ctest --preset "$preset" -LE long || status=$?
ctest --preset "$preset" -L long --verbose || status=$?
exit "$status"
