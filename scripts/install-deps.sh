#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# kwin-wayland, xwayland and qt6-wayland are for the end-to-end tests on a Wayland session
# (a headless KWin, with and without Xwayland); kwin-x11 with its Breeze decoration
# (kwin-style-breeze), mutter and xfwm4 are further window managers for the end-to-end tests, wmctrl
# asks any of them to close a window; lintian checks the Debian package. qt6-tools-dev and
# qt6-l10n-tools build the translations (qt_add_translations, lupdate, lrelease);
# qt6-translations-l10n holds Qt's own, which the program loads for its standard dialogs.
# fonts-liberation2 holds the face the program prefers for its window font (fonts-dejavu-core
# the fallback); qt6ct (colour schemes, a session font) and adwaita-qt6 (high-contrast styles)
# are the looks users choose, for the end-to-end tests of colour schemes and fonts.
# Extra groups for the quality harness: "fuzz" (clang with libFuzzer and the sanitizer
# run-times) and "bench" (libjpeg's own command-line decoder, the reference for the decode
# benchmark, and libX11 for the screen probe), "style" (clang-format and clang-tidy for
# `make format-check`, `make format` and `make tidy`). Uses sudo only when not running as root.
# Usage: scripts/install-deps.sh [fuzz] [bench] [style]
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libjpeg62-turbo-dev libxcb1-dev libsm-dev libfontconfig-dev
  xvfb openbox icewm jwm xdotool x11-utils x11-xserver-utils imagemagick poppler-utils fonts-dejavu-core fonts-urw-base35
  fonts-liberation2 qt6ct adwaita-qt6
  desktop-file-utils appstream dpkg-dev file
  dbus at-spi2-core python3-pyatspi python3-gi
  lintian
  kwin-wayland xwayland qt6-wayland
  kwin-x11 kwin-style-breeze mutter xfwm4 wmctrl
  orca speech-dispatcher
  cups printer-driver-cups-pdf ghostscript util-linux
)
for group in "$@"; do
  case "$group" in
    fuzz) packages+=(clang libclang-rt-dev) ;;
    bench) packages+=(libjpeg-turbo-progs libx11-dev) ;;
    style) packages+=(clang-format clang-tidy) ;;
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
