#!/usr/bin/env bash
# Installs the build tree ($1) into a fresh temporary prefix and checks where everything lands:
# the program, the desktop entry, both icons and the AppStream file, each under the prefix and
# nothing outside it.
set -euo pipefail
BUILD=$1
APP_ID=$2
PREFIX=$(mktemp -d /tmp/morvex-install.XXXXXX)
trap 'rm -rf "$PREFIX"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A private manifest: the build tree's own install_manifest.txt is shared with other installs.
cmake --install "$BUILD" --prefix "$PREFIX" >"$PREFIX.log" 2>&1 || { cat "$PREFIX.log" >&2; rm -f "$PREFIX.log"; fail "cmake --install failed"; }
grep -E '^-- (Installing|Up-to-date): ' "$PREFIX.log" | sed -E 's/^-- [^:]+: //' >"$PREFIX.files"
rm -f "$PREFIX.log"
trap 'rm -rf "$PREFIX" "$PREFIX.files"' EXIT

expected=(
    bin/morvex-setup
    share/applications/morvex-setup.desktop
    share/icons/hicolor/48x48/apps/morvex-setup.png
    share/icons/hicolor/scalable/apps/morvex-setup.svg
    "share/metainfo/$APP_ID.metainfo.xml"
    share/doc/morvex-setup/copyright
    share/doc/morvex-setup/changelog.gz
    share/man/man1/morvex-setup.1.gz
)
for f in "${expected[@]}"; do
    [ -f "$PREFIX/$f" ] || fail "$f is not installed"
done
[ -x "$PREFIX/bin/morvex-setup" ] || fail "bin/morvex-setup is not executable"

# Every installed path lies under the prefix (no absolute destination), and nothing unexpected is installed.
while read -r path; do
    case "$path" in
    "$PREFIX"/*) ;;
    *) fail "installed outside the prefix: $path" ;;
    esac
done <"$PREFIX.files"
installed=$(sed "s|^$PREFIX/||" "$PREFIX.files" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$wanted" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$installed") || true)"

# The files agree with each other: the desktop entry names the installed program and icon, the
# metainfo launches that desktop entry, and the bitmap icon really is 48 x 48.
grep -qx 'Exec=morvex-setup' "$PREFIX/share/applications/morvex-setup.desktop" || fail "desktop entry does not run morvex-setup"
grep -qx 'Icon=morvex-setup' "$PREFIX/share/applications/morvex-setup.desktop" || fail "desktop entry does not name the icon"
grep -q '<launchable type="desktop-id">morvex-setup.desktop</launchable>' "$PREFIX/share/metainfo/$APP_ID.metainfo.xml" ||
    fail "metainfo does not launch morvex-setup.desktop"
grep -q "<id>$APP_ID</id>" "$PREFIX/share/metainfo/$APP_ID.metainfo.xml" || fail "metainfo id is not $APP_ID"
file "$PREFIX/share/icons/hicolor/48x48/apps/morvex-setup.png" | grep 'PNG image data, 48 x 48' >/dev/null || fail "the bitmap icon is not a 48 x 48 PNG"
echo "installed into $PREFIX:"
echo "$installed"
