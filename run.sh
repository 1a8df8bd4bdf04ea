#!/usr/bin/env bash
# Builds Tarvin in release mode (installing what is missing) and opens the
# window. With --demo it also starts tarvin-sim, a simulated temperature and
# humidity logger holding a few days of readings, and has the window connect
# to it. Other arguments go to the window (e.g. a record file to open).
set -euo pipefail
cd "$(dirname "$0")"

demo=0
args=()
for arg in "$@"; do
  if [ "$arg" = "--demo" ]; then demo=1; else args+=("$arg"); fi
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the Tarvin window cannot open." >&2
  echo "run.sh: run it in a desktop session, over ssh -X, or under xvfb-run; the command line works anywhere:" >&2
  echo "run.sh:   build/release/src/cli/tarvin-cli --help" >&2
  exit 1
fi

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

if [ "$demo" -eq 0 ]; then
  exec build/release/src/app/tarvin "${args[@]}"
fi

# A temperature and humidity logger holding three days of readings, one a
# minute. The simulator prints the pseudo-terminal it serves on its first line.
portfile=$(mktemp)
build/release/src/sim/tarvin-sim --type 103 --ident-length 22 --serial DEMO000001 --readings 4320 >"$portfile" &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; rm -f "$portfile"' EXIT
for _ in $(seq 50); do
  [ -s "$portfile" ] && break
  sleep 0.1
done
port=$(head -n 1 "$portfile")
if [ -z "$port" ]; then
  echo "run.sh: tarvin-sim did not start" >&2
  exit 1
fi
echo "run.sh: simulated logger on $port"
build/release/src/app/tarvin --port "$port" --connect "${args[@]}"
