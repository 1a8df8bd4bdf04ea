#!/usr/bin/env bash
# check_units.sh SOURCE_DIR TARVIN_CLI: the collection service, its timer and
# its rule as systemd and udev read them: systemd-analyze verify on the units
# (the program path pointed at the built one), the rule asking systemd for
# the template rather than running anything.
set -euo pipefail
source=$1
cli=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
units=$source/dist/systemd

rule=$units/71-tarvin-collect.rules
grep -q 'ENV{SYSTEMD_WANTS}+="tarvin-collect@%k.service"' "$rule" || fail "the rule does not ask for the service"
grep -q 'TAG+="systemd"' "$rule" || fail "the rule does not tag the device for systemd"
grep -v '^#' "$rule" | grep -q 'RUN' && fail "the rule runs a program"
grep -q '^m tarvin dialout$' "$units/tarvin.sysusers" || fail "the tarvin user is not in dialout"
for key in 'Type=oneshot' 'BindsTo=dev-%i.device' 'After=dev-%i.device' 'User=tarvin' 'StateDirectory=tarvin' \
           'NoNewPrivileges=yes' 'ProtectSystem=strict' 'ProtectHome=yes' 'PrivateTmp=yes' \
           'ReadWritePaths=/var/lib/tarvin' 'ExecStart=/usr/bin/tarvin-cli collect --port /dev/%I'; do
  grep -qF "$key" "$units/tarvin-collect@.service" || fail "tarvin-collect@.service lacks $key"
done
grep -qx 'Persistent=true' "$units/tarvin-collect.timer" || fail "the timer is not persistent"

if ! command -v systemd-analyze >/dev/null; then
  echo "systemd-analyze is not installed: the units were not verified"
  exit $((failures > 0))
fi
# An instance of the template, as udev would ask for it.
sed "s|/usr/bin/tarvin-cli|$cli|g" "$units/tarvin-collect@.service" >"$scratch/tarvin-collect@ttyUSB0.service"
for unit in tarvin-collect-all.service tarvin-collect.timer; do
  sed "s|/usr/bin/tarvin-cli|$cli|g" "$units/$unit" >"$scratch/$unit"
done
if ! out=$(cd "$scratch" && SYSTEMD_LOG_LEVEL=warning systemd-analyze verify --man=no \
    tarvin-collect@ttyUSB0.service tarvin-collect-all.service tarvin-collect.timer 2>&1); then
  fail "systemd-analyze verify: $out"
elif [ -n "$out" ]; then
  fail "systemd-analyze verify warned: $out"
fi

[ "$failures" -eq 0 ] || exit 1
echo "the collection units verify"
