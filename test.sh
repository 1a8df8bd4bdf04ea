#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer (installing what
# is missing) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)" "$@"
