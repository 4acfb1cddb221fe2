#!/usr/bin/env bash
# Builds the Debian package of the build tree ($1) into a temporary folder and checks it: the
# dependencies dpkg-shlibdeps found and the platform plugins, the control fields, the files,
# Debian's own checker (lintian: no error, warning or info), and that the program it carries
# answers --help and --version and starts (offscreen, for a second).
set -euo pipefail
BUILD=$1
APP_ID=$2
WORK=$(mktemp -d /tmp/morvex-deb.XXXXXX)
APP_PID=""
cleanup() {
    if [ -n "$APP_PID" ]; then
        kill "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB -B "$WORK/out" --config "$BUILD/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
debs=("$WORK"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
DEB=${debs[0]}
echo "package: $(basename "$DEB")"

field() { dpkg-deb -f "$DEB" "$1"; }
[ "$(field Package)" = morvex-setup ] || fail "package name is $(field Package)"
[ "$(field Section)" = utils ] || fail "section is $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture is $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Description)" ] || fail "no description"
depends=$(field Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo; do
    grep -E "(^|, )$lib( |,|$)" <<<"$depends" >/dev/null || fail "Depends lacks $lib"
done
# Qt's platform plugins: the X11 one is needed to start at all, the Wayland one is recommended.
# Which package holds each is asked of dpkg here, where Qt is installed.
plugin_package() { dpkg-query -S "$1" 2>/dev/null | sed -E 's/^([^:,]+).*/\1/' | head -n 1; }
xcb_package=$(plugin_package '*/qt6/plugins/platforms/libqxcb.so')
[ -n "$xcb_package" ] || fail "no installed package holds Qt's X11 platform plugin"
grep -E "(^|, )$xcb_package( |,|$)" <<<"$depends" >/dev/null || fail "Depends lacks $xcb_package (X11 platform plugin)"
recommends=$(field Recommends)
echo "Recommends: $recommends"
wayland_package=$(plugin_package '*/qt6/plugins/platforms/libqwayland-generic.so')
wayland_package=${wayland_package:-qt6-wayland}
grep -E "(^|, )$wayland_package( |,|$)" <<<"$recommends" >/dev/null ||
    fail "Recommends lacks $wayland_package (Wayland platform plugin)"

dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./||' | grep -v '/$' | sort >"$WORK/files"
printf '%s\n' usr/bin/morvex-setup usr/share/applications/morvex-setup.desktop \
    usr/share/icons/hicolor/48x48/apps/morvex-setup.png usr/share/icons/hicolor/scalable/apps/morvex-setup.svg \
    "usr/share/metainfo/$APP_ID.metainfo.xml" usr/share/doc/morvex-setup/copyright \
    usr/share/doc/morvex-setup/changelog.gz usr/share/man/man1/morvex-setup.1.gz | sort >"$WORK/expected"
diff "$WORK/expected" "$WORK/files" || fail "the package's files differ from the expected ones"

# Debian's checker finds nothing to report: no error, warning, info or pedantic note
# (overrides are not used).
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh)"
status=0
lintian --info --pedantic --no-override --fail-on error,warning,info,pedantic "$DEB" >"$WORK/lintian.log" 2>&1 ||
    status=$?
if [ "$status" -ne 0 ] || grep -E '^[EWIP]: ' "$WORK/lintian.log" >/dev/null; then
    cat "$WORK/lintian.log" >&2
    fail "lintian reports on the package"
fi
echo "lintian: clean"

# The packaged program, unpacked into a throwaway root, answers --help and --version on stdout
# (status 0, nothing on stderr), refuses other arguments (a usage error: one line on stderr,
# status 2), then starts and keeps running.
dpkg -x "$DEB" "$WORK/root"
PROGRAM="$WORK/root/usr/bin/morvex-setup"
"$PROGRAM" --help >"$WORK/help.out" 2>"$WORK/help.err" || fail "--help did not exit with status 0"
[ ! -s "$WORK/help.err" ] && grep -E -- '--version' "$WORK/help.out" >/dev/null || fail "--help printed: $(cat "$WORK/help.out" "$WORK/help.err")"
"$PROGRAM" --version >"$WORK/version.out" 2>"$WORK/version.err" || fail "--version did not exit with status 0"
[ "$(cat "$WORK/version.out")" = "morvex-setup $(field Version)" ] && [ ! -s "$WORK/version.err" ] ||
    fail "--version printed: $(cat "$WORK/version.out" "$WORK/version.err")"
for args in "--bogus" "somefile"; do
    status=0
    "$PROGRAM" $args >"$WORK/bad.out" 2>"$WORK/bad.err" || status=$?
    [ "$status" -eq 2 ] && [ "$(wc -l <"$WORK/bad.err")" -eq 1 ] && [ ! -s "$WORK/bad.out" ] || fail "'$args': status $status, stderr '$(cat "$WORK/bad.err")'"
done
QT_QPA_PLATFORM=offscreen "$PROGRAM" >"$WORK/app.log" 2>&1 &
APP_PID=$!
sleep 1
kill -0 "$APP_PID" 2>/dev/null || { cat "$WORK/app.log" >&2; fail "the packaged program did not keep running"; }
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
echo "the packaged program ran for a second"
