#!/usr/bin/env bash
# Installs the Debian packages Tarvin needs to build, run and test, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev libgl-dev fonts-noto-cjk
  libcli11-dev nlohmann-json3-dev libudev-dev libcrypt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxlsxwriter-dev libzip-dev libpugixml-dev libxml2-dev zlib1g-dev python3-openpyxl
  libsqlite3-dev libssl-dev sqlite3 openssl
  xvfb xauth
  help2man dpkg-dev file desktop-file-utils appstream libxml2-utils shared-mime-info util-linux
  poppler-utils python3-reportlab
  libtomlplusplus-dev libcurl4-openssl-dev python3-aiosmtpd
  libpq-dev postgresql-15 libmosquitto-dev mosquitto mosquitto-clients
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
