#!/usr/bin/env bash
# The looks users give their desktops, set as users set them: qt6ct as the platform theme, with a
# private configuration (XDG_CONFIG_HOME) holding its qt6ct.conf.
#   dark                   qt6ct's "darker" colour scheme
#   high-contrast          adwaita-qt's high-contrast style (dark text on white)
#   high-contrast-inverse  its inverse (light text on near black)
#   session-font           the plain colours with a session font of 16 points, and of 9
# Under a colour scheme, every window the program shows (the main window, the help window, each
# of the eight popups, the keys and the technical-support windows), each active in turn, is taken
# from the screen: every text drawn in the scheme's text colours (window text, text, button text:
# what Qt reads from the scheme, asked by look-probe, not the program) reads at 4.5 : 1 or more
# against the ground it is drawn on, and the captions, the filter numbers, the explanations and
# the buttons are drawn in those colours at all; the popups' face is the scheme's window colour.
# With the session font, the program runs once without a platform theme and then with it (16
# points, and 9), and every popup is the same to the pixel; in the first run the Mode Settings
# captions leave 5 pixels or more before the jumpers beside them (in the rows they share).
source "$(dirname "$0")/lib.sh"
APP=$1
PROBE=$2
LOOK=$3
# The screenshots go to E2E_KEEP where it names a folder (to look at them), else with the rest.
SHOTS=${E2E_KEEP:-$E2E_TMP}
mkdir -p "$SHOTS"

# qt6ct's configuration for a look: $1 the style, $2 a colour scheme file (or none), $3 the
# general font's point size (or none: qt6ct's own default).
qt6ct_config() {
    local dir=$E2E_TMP/config-$LOOK
    mkdir -p "$dir/qt6ct"
    {
        echo "[Appearance]"
        echo "style=$1"
        if [ "$2" != none ]; then
            echo "color_scheme_path=$2"
            echo "custom_palette=true"
        else
            echo "custom_palette=false"
        fi
        if [ "$3" != none ]; then
            echo "[Fonts]"
            echo "general=\"Sans Serif,$3,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\""
            echo "fixed=\"Monospace,$3,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\""
        fi
    } >"$dir/qt6ct/qt6ct.conf"
    export XDG_CONFIG_HOME=$dir QT_QPA_PLATFORMTHEME=qt6ct
}

# The eight popups: the title and the board-relative rectangle "w h x y" of a circle that opens it
# (the first circle of each title, from the layout tool).
mapfile -t POPUPS < <(layout_circles | awk -F'|' '!seen[$3]++ { split($2, r, " "); print $3 "|" r[3], r[4], r[1], r[2] }')
[ ${#POPUPS[@]} -eq 8 ] || fail "the layout gives ${#POPUPS[@]} popups, not eight"

# Activates window $1 and takes the screen once it is active and settled into $2; sets WX WY WW WH.
shoot_window() {
    local id=$1
    xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
    wait_for 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $id ]" || fail "window $id did not become active"
    read -r WX WY WW WH < <(window_geometry "$id")
    settled_screenshot "$2" "$WX" "$WY" "$WW" "$WH"
}

# Opens the popup $1 by clicking its circle ("w h x y", board-relative; the click pins it) and
# moves the pointer away; sets POPUP.
open_popup() {
    local w h x y
    read -r w h x y <<<"$2"
    xdotool mousemove $((BOARD_X + x + w / 2)) $((BOARD_Y + y + h / 2))
    wait_for 10 window_shown "$1" || fail "hovering its circle opened no $1 popup"
    xdotool click 1
    POPUP=$(app_window "$1")
    xdotool mousemove 2 $((BOARD_Y + 300))
}

close_popup() {
    click_popup_button "$POPUP" Done
    wait_for 10 window_gone "$1" || fail "Done did not close the $1 popup"
}

help_menu() { # $1: the entry's mnemonic
    xdotool windowactivate --sync "$MAIN_WIN" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers alt+h
    wait_for 5 menu_open || fail "the Help menu did not open"
    xdotool key "$1"
}

# Under a colour scheme: the palette Qt builds from it.
read_scheme() {
    "$PROBE" palette >"$E2E_TMP/palette" 2>"$E2E_TMP/palette.err" || fail "look-probe: $(cat "$E2E_TMP/palette.err")"
    WINDOW=$(awk '$1 == "window" {print $2}' "$E2E_TMP/palette")
    TEXTS=$(awk '$1 == "windowtext" || $1 == "text" || $1 == "buttontext" {print $2}' "$E2E_TMP/palette" | sort -u | paste -sd,)
    WINDOWTEXT=$(awk '$1 == "windowtext" {print $2}' "$E2E_TMP/palette")
    BUTTONTEXT=$(awk '$1 == "buttontext" {print $2}' "$E2E_TMP/palette")
    TEXT=$(awk '$1 == "text" {print $2}' "$E2E_TMP/palette")
    echo "scheme: $(paste -sd' ' "$E2E_TMP/palette")"
}

# Text in the colours $3 inside "x y w h" (client coordinates of the window shot last, $2 the
# picture): at least $4 ink pixels, each at 4.5 : 1 or more against its ground. $1 names it.
reads() {
    local what=$1 shot=$2 colours=$3 min=$4 x=$5 y=$6 w=$7 h=$8 out ink ratio
    out=$("$PROBE" text "$shot" $((WX + x)) $((WY + y)) "$w" "$h" "$colours")
    read -r _ ink _ _ _ ratio _ <<<"$out"
    echo "$LOOK $what: $out"
    [ "$ink" -ge "$min" ] || fail "$what: $ink pixels of text in $colours, expected $min or more ($out)"
    awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' || fail "$what: text reads at $ratio : 1 ($out)"
}

# The colour of a client pixel of the window shot last as #rrggbb.
colour_at() {
    convert "$1" -crop "1x1+$((WX + $2))+$((WY + $3))" +repage -depth 8 -format '#%[hex:p{0,0}]' info: | tr 'A-F' 'a-f' | cut -c1-7
}

check_scheme() {
    start_display
    read_scheme
    start_app "$APP"
    wait_for 10 window_shown "Instructions for Settings utility" || fail "the help window did not open by itself"
    shoot_window "$(app_window "Instructions for Settings utility")" "$SHOTS/$LOOK-help.png"
    # The title above the instructions (in window text on the face) and, inside its frame, the
    # Start button (173 x 25, centred, 8 pixels above the bottom edge); the instructions keep the
    # document's own colours.
    reads "help title" "$SHOTS/$LOOK-help.png" "$WINDOWTEXT" 30 0 0 "$WW" 22
    reads "help button" "$SHOTS/$LOOK-help.png" "$BUTTONTEXT" 10 $((WW / 2 - 75)) $((WH - 28)) 150 15
    close_help_window
    find_board
    shoot_window "$MAIN_WIN" "$SHOTS/$LOOK-main.png"
    reads "menu bar" "$SHOTS/$LOOK-main.png" "$TEXTS" 20 0 0 300 18

    local entry title circle n=0
    for entry in "${POPUPS[@]}"; do
        title=${entry%%|*}
        circle=${entry#*|}
        open_popup "$title" "$circle"
        n=$((n + 1))
        shoot_window "$POPUP" "$SHOTS/$LOOK-popup$n.png"
        local shot=$SHOTS/$LOOK-popup$n.png
        # The explanation left of the memo's scroll bar; each button.
        reads "$title: explanation" "$shot" "$TEXT" 20 8 $((WH - 106)) $((WW - 36)) 54
        # Inside each button's frame (5 pixels in from its 58 x 25 bounds).
        reads "$title: Previous" "$shot" "$BUTTONTEXT" 10 11 $((WH - 39)) 48 15
        reads "$title: Next" "$shot" "$BUTTONTEXT" 10 $(((WW - 58) / 2 + 5)) $((WH - 39)) 48 15
        reads "$title: Done" "$shot" "$BUTTONTEXT" 10 $((WW - 59)) $((WH - 39)) 48 15
        # The panel's face, to the right of the memo's top corner: the scheme's window colour.
        local face
        face=$(colour_at "$shot" $((WW - 3)) $((WH - 111)))
        [ "$face" = "$WINDOW" ] || fail "$title: the face is $face, the scheme's window colour $WINDOW"
        case $title in
        "Mode Settings")
            reads "$title: captions" "$shot" "$WINDOWTEXT" 60 8 8 80 126
            # The mode list's text, left of its arrow.
            reads "$title: mode list" "$shot" "$TEXTS" 10 18 162 140 17
            # While the popup has the keyboard, the main window's menu bar reads as before; and
            # with the main window active again, the popup (pinned, it stays) reads as before.
            local px=$WX py=$WY pw=$WW ph=$WH
            read -r WX WY WW WH < <(window_geometry "$MAIN_WIN")
            reads "menu bar, the popup active" "$shot" "$TEXTS" 20 0 0 300 18
            shoot_window "$MAIN_WIN" "$SHOTS/$LOOK-popup-inactive.png"
            WX=$px WY=$py WW=$pw WH=$ph
            window_shown "$title" || fail "the pinned $title popup closed when the main window was activated"
            reads "$title, inactive: captions" "$SHOTS/$LOOK-popup-inactive.png" "$WINDOWTEXT" 60 8 8 80 126
            reads "$title, inactive: explanation" "$SHOTS/$LOOK-popup-inactive.png" "$TEXT" 20 8 $((WH - 106)) $((WW - 36)) 54
            ;;
        "Input Filters")
            # One-pixel strokes: few of their pixels are drawn at the full text colour.
            local digit
            for digit in 0 1 2 3; do
                reads "$title: filter number $digit" "$shot" "$WINDOWTEXT" 1 94 $((14 + 16 * digit)) 12 16
            done
            ;;
        esac
        close_popup "$title"
    done

    help_menu k
    wait_for 10 window_shown "Keyboard and screen reader" || fail "the Help menu did not show the keys"
    shoot_window "$(app_window "Keyboard and screen reader")" "$SHOTS/$LOOK-keys.png"
    # The list left of its scroll bar, and inside its frame the Close button (73 x 25, centred at
    # the bottom edge).
    reads "keys" "$SHOTS/$LOOK-keys.png" "$TEXT" 200 10 10 $((WW - 38)) $((WH - 53))
    reads "keys: Close" "$SHOTS/$LOOK-keys.png" "$BUTTONTEXT" 10 $((WW / 2 - 30)) $((WH - 20)) 60 15
    xdotool key --clearmodifiers Escape
    wait_for 10 window_gone "Keyboard and screen reader" || fail "Esc did not hide the keys"

    help_menu t
    wait_for 10 window_shown "Technical Support" || fail "the Help menu did not show Technical Support"
    shoot_window "$(app_window "Technical Support")" "$SHOTS/$LOOK-support.png"
    reads "support" "$SHOTS/$LOOK-support.png" "$TEXT" 100 10 10 $((WW - 38)) $((WH - 53))
    reads "support: Close" "$SHOTS/$LOOK-support.png" "$BUTTONTEXT" 10 $((WW / 2 - 30)) $((WH - 20)) 60 15
}

# Takes every popup's client area into $1-<n>.png.
shoot_popups() {
    local entry title n=0
    for entry in "${POPUPS[@]}"; do
        title=${entry%%|*}
        open_popup "$title" "${entry#*|}"
        n=$((n + 1))
        shoot_window "$POPUP" "$E2E_TMP/screen.png"
        convert "$E2E_TMP/screen.png" -crop "${WW}x$WH+$WX+$WY" +repage -depth 8 "$1-$n.png"
        close_popup "$title"
    done
}

check_session_font() {
    start_display
    start_app "$APP"
    close_help_window
    find_board
    shoot_popups "$SHOTS/plain"
    # The Mode Settings captions and the jumpers to their right (the popup's client area, the
    # panel at its top-left corner): "left top height jumper-left" of each caption, in the rows
    # it shares with its jumper (the caption's 13 rows, or those of them beside the jumper's 18).
    local shot=$SHOTS/plain-1.png ground out gap
    ground=$(convert "$shot" -crop 1x1+180+100 +repage -depth 8 -format '#%[hex:p{0,0}]' info: | tr 'A-F' 'a-f' | cut -c1-7)
    while read -r name left top height jumper; do
        out=$("$PROBE" gap "$shot" "$left" "$top" $((jumper + 12 - left)) "$height" "$ground" "$jumper")
        gap=$(awk '{print $6}' <<<"$out")
        echo "caption $name: $out"
        [ "$gap" -ge 5 ] || fail "caption $name leaves $gap pixels before its jumper ($out)"
    done <<CAPTIONS
Label3 8 56 13 96
Label2 8 72 13 96
Label4 8 88 13 96
Label5 8 104 13 96
Label6 8 120 13 96
Label7 48 16 5 88
Label8 48 24 10 88
CAPTIONS
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true

    # A smaller session font (9 points) replaces the application font as well.
    local points n diff
    for points in 16 9; do
        qt6ct_config Fusion none "$points"
        "$PROBE" palette >"$E2E_TMP/palette" 2>/dev/null || fail "look-probe failed"
        grep "^font-points $points\$" "$E2E_TMP/palette" >/dev/null ||
            fail "the session font is not $points points: $(tail -1 "$E2E_TMP/palette")"
        start_app "$APP"
        close_help_window
        shoot_popups "$SHOTS/session$points"
        for n in $(seq 1 ${#POPUPS[@]}); do
            diff=$(compare -metric AE "$SHOTS/plain-$n.png" "$SHOTS/session$points-$n.png" null: 2>&1 || true)
            echo "popup $n (${POPUPS[n - 1]%%|*}), $points points: $diff pixels differ"
            [ "$diff" = 0 ] || fail "with a $points-point session font, popup ${POPUPS[n - 1]%%|*} differs in $diff pixels"
        done
        kill "$APP_PID"
        wait "$APP_PID" 2>/dev/null || true
    done
}

case $LOOK in
dark) qt6ct_config Fusion /usr/share/qt6ct/colors/darker.conf none && check_scheme ;;
high-contrast) qt6ct_config Adwaita-HighContrast none none && check_scheme ;;
high-contrast-inverse) qt6ct_config Adwaita-HighContrastInverse none none && check_scheme ;;
session-font) check_session_font ;;
*) fail "no look $LOOK" ;;
esac
echo "PASS"
