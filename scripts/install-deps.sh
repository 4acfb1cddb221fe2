#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Extra groups for the quality harness: "fuzz" (clang with libFuzzer and the sanitizer
# run-times) and "bench" (libjpeg's own command-line decoder, the reference for the decode
# benchmark, and libX11 for the screen probe). Uses sudo only when not running as root.
# Usage: scripts/install-deps.sh [fuzz] [bench]
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev libjpeg62-turbo-dev libfontconfig-dev
  xvfb openbox xdotool x11-utils imagemagick fonts-dejavu-core
  desktop-file-utils appstream dpkg-dev file
  dbus at-spi2-core python3-pyatspi
)
for group in "$@"; do
  case "$group" in
    fuzz) packages+=(clang libclang-rt-dev) ;;
    bench) packages+=(libjpeg-turbo-progs libx11-dev) ;;
    *) echo "install-deps: unknown group $group" >&2; exit 2 ;;
  esac
done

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
