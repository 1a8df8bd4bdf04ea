#!/usr/bin/env bash
# Builds the libFuzzer harnesses of tests/fuzz (clang, the fuzz preset) and runs
# each for SECONDS (default 20), one after the other, starting from its seeds in
# tests/fuzz/corpus/<name>/. New inputs gather in build/fuzz/corpus/<name>/.
# A crash, a sanitizer report or a hang stops with status 1 and leaves the input
# that caused it in build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/crashes
status=0
for harness in build/fuzz/tests/fuzz/fuzz_*; do
  name="${harness##*/fuzz_}"
  work="build/fuzz/corpus/$name"
  log="build/fuzz/$name.log"
  mkdir -p "$work"
  if "$harness" "$work" "tests/fuzz/corpus/$name" -max_total_time="$seconds" -timeout=10 \
      -artifact_prefix="build/fuzz/crashes/$name-" -print_final_stats=1 >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
    echo "fuzz_$name: $runs runs, $rate per second, $cov" >&2
  else
    echo "fuzz_$name FAILED; the input is in build/fuzz/crashes/:" >&2
    tail -n 60 "$log" >&2
    status=1
  fi
done
exit $status
