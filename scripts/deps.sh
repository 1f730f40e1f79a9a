#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, if missing.
# As root it installs them; as another user through sudo, where there is one;
# otherwise it names the missing packages and the command that installs them, and fails.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format clang-tidy libclang-rt-14-dev
  qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-svg-dev libgl-dev libpng-dev qt6-tools-dev qt6-l10n-tools
  libdeflate-dev libfontconfig-dev parallel
  libgtest-dev libgmock-dev libbenchmark-dev
  git
  fonts-arphic-uming fonts-noto-cjk fonts-dejavu-core fonts-dejavu-extra
  fonts-lohit-deva fonts-tlwg-loma fonts-noto-color-emoji
  xvfb xauth x11-utils xdotool xclip imagemagick python3 python3-pil
  desktop-file-utils dpkg-dev file debootstrap lintian appstream man-db groff-base
  at-spi2-core dbus-daemon python3-pyatspi locales
  chromium npm libxml2-utils librsvg2-bin
  godot3 aapt
)
[ -n "${TAVRINEL_EXTRA_PACKAGES:-}" ] && packages+=(${TAVRINEL_EXTRA_PACKAGES})
# How long to wait for another apt or dpkg to let go of its lock (boot-time upgrades, a second install).
lock_timeout=${TAVRINEL_APT_LOCK_TIMEOUT:-600}

# Every package installed in a configured state ("installed", or with triggers still to run),
# and every name one of them provides: another vendor's nodejs provides npm, for instance.
present=" $(dpkg-query -W -f='${db:Status-Status} ${Package} ${Provides}\n' 2>/dev/null |
  awk '$1 == "installed" || $1 == "triggers-pending" || $1 == "triggers-awaited" {
         $1 = ""; gsub(/\([^)]*\)/, ""); gsub(/,/, " "); print }' | tr -s ' \n' '  ') "
missing=()
for p in "${packages[@]}"; do
  [[ $present == *" $p "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install="apt-get install -y --no-install-recommends ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them as root (there is no sudo here), then run this again:" >&2
    echo "  apt-get update && $install" >&2
    exit 1
  fi
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 apt-get -o "DPkg::Lock::Timeout=$lock_timeout")
# apt-get update takes the package lists' lock, which DPkg::Lock::Timeout does not wait for everywhere:
# wait for it here, as long.
deadline=$((SECONDS + lock_timeout))
until output=$("${apt[@]}" update -qq 2>&1); do
  if [[ $output != *"Could not get lock"* ]] || [ $SECONDS -ge $deadline ]; then
    printf '%s\n' "$output" >&2
    exit 1
  fi
  sleep 5
done
[ -n "$output" ] && printf '%s\n' "$output" >&2
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
