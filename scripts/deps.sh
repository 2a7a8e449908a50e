#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are present.
set -euo pipefail

packages=(
  g++ lld cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins
  nlohmann-json3-dev libicu-dev libsqlite3-dev libzint-dev libpng-dev
  qt6-httpserver-dev qt6-websockets-dev qtkeychain-qt6-dev
  libgtest-dev libbenchmark-dev libzxing-dev openssl tzdata
  fonts-wqy-microhei sqlite3 libgif-dev
  dbus gnome-keyring libsecret-1-0
  cups-daemon cups-client libcups2-dev zlib1g-dev poppler-utils qpdf g++-mingw-w64-x86-64 googletest wine64
  xvfb xdotool x11-utils libx11-dev libxtst-dev
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
