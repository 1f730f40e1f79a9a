#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, if missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format clang-tidy libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libpng-dev qt6-tools-dev qt6-l10n-tools
  libdeflate-dev libfontconfig-dev parallel
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-arphic-uming
  xvfb xauth x11-utils xdotool xclip imagemagick python3 python3-pil
  desktop-file-utils dpkg-dev file debootstrap lintian appstream man-db groff-base
  at-spi2-core dbus-daemon python3-pyatspi locales
  chromium libxml2-utils librsvg2-bin
)
[ -n "${TAVRINEL_EXTRA_PACKAGES:-}" ] && packages+=(${TAVRINEL_EXTRA_PACKAGES})
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
