#!/usr/bin/env bash
# Builds Tarvin in release mode (installing what is missing) and runs it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/src/cli/tarvin-cli --help
