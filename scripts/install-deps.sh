#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Uses sudo only when not running as root.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev libjpeg62-turbo-dev
  xvfb openbox xdotool x11-utils imagemagick fonts-dejavu-core
  desktop-file-utils appstream dpkg-dev file
  dbus at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep "install ok installed" >/dev/null; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
