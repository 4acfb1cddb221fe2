#!/usr/bin/env bash
# None of the fonts the program asks for is installed: a private fontconfig configuration
# (FONTCONFIG_FILE) offers one other family, Nimbus Sans. The program starts, loads that font
# and no other (the font files it maps), and draws every text: the menu bar, the header line,
# the help window, and in the "Mode Settings" popup each label at its laid-out place, the
# three buttons and the explanation text all hold dark pixels.
source "$(dirname "$0")/lib.sh"
APP=$1

mkdir -p "$E2E_TMP/fonts" "$E2E_TMP/fc-cache"
for f in /usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf /usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf; do
    [ -f "$f" ] || fail "$f is missing (package fonts-urw-base35)"
    ln -s "$f" "$E2E_TMP/fonts/"
done
cat >"$E2E_TMP/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$E2E_TMP/fonts</dir>
  <cachedir>$E2E_TMP/fc-cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE="$E2E_TMP/fonts.conf"
fc-list | grep -i -E "dejavu|liberation" && fail "the private configuration still offers a preferred font"

start_display
start_app "$APP"
wait_for 10 window_shown "Instructions for Settings utility" || fail "the help window did not open by itself"
HELP=$(app_window "Instructions for Settings utility")
wait_for 10 window_managed "$HELP" || fail "the window manager did not take the help window on"

# Dark pixels (below 40 % grey) in the rectangle "x y w h" of screenshot $1.
dark() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace Gray -threshold 40% -format "%[fx:int(w*h*(1-mean)+0.5)]" info:
}
# Fails unless the rectangle "x y w h" of screenshot $2 holds at least $3 dark pixels; $1 names it.
has_text() {
    local what=$1 shot=$2 min=$3 n
    n=$(dark "$shot" "$4" "$5" "$6" "$7")
    [ "$n" -ge "$min" ] || fail "$what: $n dark pixels at ($4, $5) ${6}x${7}, no text drawn"
    echo "$what: $n dark pixels"
}

read -r hx hy hw hh < <(window_geometry "$HELP")
# Its text is drawn a moment after it is mapped.
help_drawn() {
    screenshot "$E2E_TMP/help.png" && [ "$(dark "$E2E_TMP/help.png" "$hx" "$hy" "$hw" "$hh")" -ge 200 ]
}
wait_for 10 help_drawn || true
has_text "help window" "$E2E_TMP/help.png" 200 "$hx" "$hy" "$hw" "$hh"

close_help_window
find_board
read -r cx cy cw ch < <(window_geometry "$MAIN_WIN")
screenshot "$E2E_TMP/main.png"
has_text "menu bar" "$E2E_TMP/main.png" 30 "$cx" "$cy" 300 16
has_text "header line" "$E2E_TMP/main.png" 100 "$cx" $((cy + 20)) "$cw" 30

# Hovered, the circle opens its popup; a click on it then pins it, and it stays when the pointer
# leaves.
move_to_circle ModeHLT
wait_for 10 window_shown "Mode Settings" || fail "hovering ModeHLT opened no popup"
xdotool click 1
POPUP=$(app_window "Mode Settings")
xdotool mousemove 5 $((BOARD_Y + 300))
wait_for 10 window_managed "$POPUP" || fail "the window manager did not take the popup on"
settled_screenshot "$E2E_TMP/popup.png"
window_shown "Mode Settings" || fail "the clicked popup closed when the pointer left"
read -r px py pw ph < <(window_geometry "$POPUP")
# The labels of the mode panel (it fills the popup's client area from its top-left corner),
# where the layout puts them.
labels=0
while IFS='|' read -r _ _ name rect; do
    read -r x y w h <<<"$rect"
    has_text "label $name" "$E2E_TMP/popup.png" 5 $((px + x)) $((py + y)) "$w" "$h"
    labels=$((labels + 1))
done < <(layout | grep '^child|ModePNL|Label')
[ "$labels" -eq 8 ] || fail "the layout gives $labels labels of the mode panel, not eight"
# Buttons 58 x 25 at the popup's bottom edge, above the 19-pixel status bar; the memo above them.
has_text "Previous button" "$E2E_TMP/popup.png" 10 $((px + 6)) $((py + ph - 44)) 58 25
has_text "Next button" "$E2E_TMP/popup.png" 10 $((px + (pw - 58) / 2)) $((py + ph - 44)) 58 25
has_text "Done button" "$E2E_TMP/popup.png" 10 $((px + pw - 64)) $((py + ph - 44)) 58 25
has_text "explanation text" "$E2E_TMP/popup.png" 100 $((px + 6)) $((py + ph - 44 - 6 - 58)) $((pw - 12)) 58

[ -n "${E2E_SHOTS:-}" ] && cp "$E2E_TMP/popup.png" "$E2E_TMP/main.png" "$E2E_SHOTS/"
# The program draws with the offered family only.
grep -F NimbusSans "/proc/$APP_PID/maps" >/dev/null || fail "the program has not loaded the offered font"
if grep -i -E "dejavu|liberation" "/proc/$APP_PID/maps" >&2; then
    fail "the program loaded a font that the configuration does not offer"
fi
echo "fonts mapped: $(grep -o '[^/]*\.otf' "/proc/$APP_PID/maps" | sort -u | tr '\n' ' ')"
kill -0 "$APP_PID" || fail "the program ended"
if grep . "$E2E_TMP/app.err" >&2; then
    fail "the program wrote to stderr"
fi
echo "1 passed, 0 failed"
