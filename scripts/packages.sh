#!/bin/sh
# Installs the Debian 12 packages that building, playing and testing need,
# asking apt only when something is missing.
set -eu

packages="cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite libgl-dev
  libsdl2-mixer-dev binutils-mingw-w64-x86-64 fonts-liberation
  qt6-l10n-tools qt6-translations-l10n"
if [ "${1:-}" = "--test" ]; then
    packages="$packages libgtest-dev libgmock-dev libbenchmark-dev clang
      xvfb xdotool x11-utils imagemagick python3-pil icoutils
      dpkg-dev file desktop-file-utils appstream python3-aiosmtpd lintian
      clang-format clang-tidy postfix nginx strace
      weston qt6-wayland pulseaudio pulseaudio-utils postgresql libqt6sql6-psql tidy chromium evilwm emscripten
      at-spi2-core dbus-daemon python3-dbus python3-gi"
fi

missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing:$missing"
$sudo apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
