#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Groups:
#   run      what building and running the program needs: the compiler and CMake, Qt 6 with
#            its translation tools and its own translations, libjpeg, xcb and fontconfig, the
#            face the program prefers for its window font (fonts-liberation2) and the DejaVu
#            fonts it substitutes for its classic dialog fonts (the fallback), and Qt's Wayland
#            plugin for a Wayland session without Xwayland (`make run`).
#   package  what `make package` needs beyond "run": dpkg-shlibdeps (dpkg-dev) and file.
#   test     what the test suite needs beyond "run" and "package" (`make test`): Xvfb and the
#            window managers (openbox, icewm, jwm, kwin-x11 with its Breeze decoration, mutter,
#            xfwm4),
#            kwin-wayland, xwayland and qt6-wayland for the Wayland tests, xdotool, wmctrl and the
#            X utilities that drive and inspect them, ImageMagick and poppler for screenshots and
#            exported sheets, the URW fonts, desktop-file-utils and appstream for the desktop
#            entry, libsm for the session-manager stand-in, D-Bus, AT-SPI and Orca with
#            speech-dispatcher for the screen-reader tests, lintian for the package, and qt6ct
#            (colour schemes, a session font) and adwaita-qt6 (high-contrast styles), the looks
#            users choose, for the tests of colour schemes and fonts, and CUPS with its PDF
#            printer, ghostscript and util-linux (unshare) for the printing test.
# Extra groups for the quality harness: "fuzz" (clang with libFuzzer and the sanitizer
# run-times) and "bench" (libjpeg's own command-line decoder, the reference for the decode
# benchmark, and libX11 for the screen probe), "style" (clang-format and clang-tidy for
# `make format-check`, `make format` and `make tidy`, clazy for `make clazy`, shellcheck for
# `make shellcheck`). Without a group it installs run, package and test.
# Uses sudo only when not running as root.
# Usage: scripts/install-deps.sh [run] [package] [test] [fuzz] [bench] [style]
set -euo pipefail

run_packages=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libjpeg62-turbo-dev libxcb1-dev libfontconfig-dev
  fonts-liberation2 fonts-dejavu-core qt6-wayland
)
package_packages=(dpkg-dev file)
test_packages=(
  libsm-dev
  xvfb openbox icewm jwm xdotool x11-utils x11-xserver-utils imagemagick poppler-utils fonts-urw-base35
  desktop-file-utils appstream
  dbus at-spi2-core python3-pyatspi python3-gi
  lintian
  kwin-wayland xwayland
  kwin-x11 kwin-style-breeze mutter xfwm4 wmctrl
  orca speech-dispatcher
  qt6ct adwaita-qt6
  cups printer-driver-cups-pdf ghostscript util-linux
)

groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(run package test)
packages=()
for group in "${groups[@]}"; do
  case "$group" in
    run) packages+=("${run_packages[@]}") ;;
    package) packages+=("${run_packages[@]}" "${package_packages[@]}") ;;
    test) packages+=("${run_packages[@]}" "${package_packages[@]}" "${test_packages[@]}") ;;
    fuzz) packages+=(clang libclang-rt-dev) ;;
    bench) packages+=(libjpeg-turbo-progs libx11-dev) ;;
    style) packages+=(clang-format clang-tidy clazy shellcheck) ;;
    *) echo "install-deps: unknown group $group" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep "install ok installed" >/dev/null; then
    case " ${missing[*]} " in *" $p "*) ;; *) missing+=("$p") ;; esac
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
