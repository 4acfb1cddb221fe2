#!/usr/bin/env bash
# Builds the Debian package of the build tree ($1) into a temporary folder and checks it: the
# dependencies dpkg-shlibdeps found, the control fields, the files, and that the program it
# carries starts (offscreen, for a second).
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

dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./||' | grep -v '/$' | sort >"$WORK/files"
printf '%s\n' usr/bin/morvex-setup usr/share/applications/morvex-setup.desktop \
    usr/share/icons/hicolor/48x48/apps/morvex-setup.png usr/share/icons/hicolor/scalable/apps/morvex-setup.svg \
    "usr/share/metainfo/$APP_ID.metainfo.xml" | sort >"$WORK/expected"
diff "$WORK/expected" "$WORK/files" || fail "the package's files differ from the expected ones"

# The packaged program, unpacked into a throwaway root, starts and keeps running.
dpkg -x "$DEB" "$WORK/root"
QT_QPA_PLATFORM=offscreen "$WORK/root/usr/bin/morvex-setup" >"$WORK/app.log" 2>&1 &
APP_PID=$!
sleep 1
kill -0 "$APP_PID" 2>/dev/null || { cat "$WORK/app.log" >&2; fail "the packaged program did not keep running"; }
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
echo "the packaged program ran for a second"
