#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and the locales some tests run under;
# does nothing when all are present.
set -euo pipefail

packages=(
  g++ lld cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins
  nlohmann-json3-dev libicu-dev libsqlite3-dev libzint-dev libpng-dev
  qt6-httpserver-dev qt6-websockets-dev qtkeychain-qt6-dev
  libgtest-dev libbenchmark-dev libzxing-dev openssl tzdata
  fonts-wqy-microhei fonts-dejavu-core sqlite3 libgif-dev
  dbus gnome-keyring libsecret-1-0
  cups-daemon cups-client libcups2-dev zlib1g-dev poppler-utils qpdf g++-mingw-w64-x86-64 googletest wine64
  xvfb xdotool x11-utils libx11-dev libxtst-dev
  locales
)

# Files and print jobs must not change with the user's locale: the printing and preview tests also
# run under these two, which write numbers with a decimal comma.
locales=(de_DE.UTF-8 ru_RU.UTF-8)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

# `locale -a` names de_DE.UTF-8 "de_DE.utf8".
installed_locales=$(locale -a 2>/dev/null)
missing_locales=()
for name in "${locales[@]}"; do
  listed="${name%%.*}.$(echo "${name#*.}" | tr -d '-' | tr '[:upper:]' '[:lower:]')"
  grep -qx "$listed" <<<"$installed_locales" || missing_locales+=("$name")
done

[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Only the locales named, straight from their sources: locale-gen would build every locale that
# /etc/locale.gen lists.
for name in "${missing_locales[@]}"; do
  echo "Generating the locale $name"
  $sudo localedef -i "${name%%.*}" -c -f "${name#*.}" -A /usr/share/locale/locale.alias "$name"
done
