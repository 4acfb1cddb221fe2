#!/usr/bin/env bash
# File → Print Jumper Sheet… through a real print system: a cupsd of the test's own (a private
# configuration folder, a port of its own on the loopback, ended by its PID) with the CUPS-PDF
# printer as its default queue. The PDF the printer makes has the page size and the margins of
# the sheet the program exports.
#
# The CUPS-PDF backend reads its settings (among them the folder it writes to) from a fixed
# path, /etc/cups/cups-pdf.conf. The test runs in a mount namespace of its own (unshare), where a
# folder of the test is mounted over /etc/cups: the machine's /etc/cups is neither read nor
# changed, and the mount ends with the namespace. That needs root; elsewhere it skips (77).
if [ -z "${MORVEX_PRINT_NAMESPACE:-}" ]; then
    [ "$(id -u)" -eq 0 ] || { echo "printing through a private cupsd needs root (a mount namespace): skipped"; exit 77; }
    command -v cupsd >/dev/null && [ -x /usr/lib/cups/backend/cups-pdf ] ||
        { echo "FAIL: cups and printer-driver-cups-pdf are not installed" >&2; exit 1; }
    MORVEX_PRINT_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
APP=$1

C="$E2E_TMP/cups"
mkdir -p "$C/etc/ppd" "$C/spool/tmp" "$C/cache" "$C/state" "$C/log" "$C/out" "$C/pdf-spool"
# The filters run as the print system's own user (lp): they must reach the spool.
chmod 711 "$E2E_TMP"
chmod 755 "$C" "$C/out" "$C/spool"
chmod 1777 "$C/spool/tmp"
PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$C/etc/cupsd.conf" <<CONF
Listen 127.0.0.1:$PORT
LogLevel warn
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat >"$C/etc/cups-files.conf" <<CONF
ServerRoot /etc/cups
RequestRoot $C/spool
TempDir $C/spool/tmp
CacheDir $C/cache
StateDir $C/state
ErrorLog $C/log/error_log
AccessLog $C/log/access_log
PageLog $C/log/page_log
SystemGroup root
CONF
cat >"$C/etc/cups-pdf.conf" <<CONF
Out $C/out
AnonDirName $C/out
Spool $C/pdf-spool
Log $C/log
Grp root
CONF
mount --bind "$C/etc" /etc/cups || fail "cannot mount the test's configuration over /etc/cups"
cupsd -f -c /etc/cups/cupsd.conf -s /etc/cups/cups-files.conf >"$C/log/cupsd.out" 2>&1 &
CUPSD_PID=$!
E2E_PIDS+=("$CUPSD_PID")
export CUPS_SERVER="127.0.0.1:$PORT"
wait_for 20 sh -c 'lpstat -r | grep "is running"' || { cat "$C/log/"* >&2; fail "the private cupsd did not start"; }
lpadmin -p CUPS-PDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd || fail "lpadmin could not add the printer"
lpadmin -d CUPS-PDF || fail "lpadmin could not make it the default"
echo "cupsd $CUPSD_PID on $CUPS_SERVER, default printer $(lpstat -d)"

# The premise of the cases below: the printer's own paper (its PPD's default) is A4.
lpoptions -p CUPS-PDF -l | grep '^PageSize.*\*A4\b' >/dev/null ||
    fail "the CUPS-PDF printer's default paper is not A4: $(lpoptions -p CUPS-PDF -l | grep '^PageSize')"

start_display 1366x768x24 openbox
export HOME="$E2E_TMP/home"
mkdir "$HOME"
unset XDG_CONFIG_HOME

page_size() { pdfinfo "$1" 2>/dev/null | sed -n 's/^Page size: *\([0-9.]* x [0-9.]*\) pts.*/\1/p'; }
# Margins in mm (left top right bottom) of what is drawn on the page: poppler's rendering at
# 72 dpi in grey, every pixel darker than 245.
margins() {
    pdftoppm -r 72 -gray -singlefile "$1" "$E2E_TMP/m" 2>/dev/null && convert "$E2E_TMP/m.pgm" -threshold 96% -negate \
        -format '%@ %w %h' info: | awk -F'[x+ ]' '{ mm = 25.4 / 72; printf "%.1f %.1f %.1f %.1f\n",
            $3 * mm, $4 * mm, ($5 - $3 - $1) * mm, ($6 - $4 - $2) * mm }'
}
mae() { { compare -metric MAE "$1" "$2" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/'; }
printed() { ls "$C/out"/*.pdf >/dev/null 2>&1 && ! lpstat -o | grep CUPS-PDF; }

# One case: the program started with the environment $2 (VAR=value words, "-VAR" unsets VAR),
# File → Print Jumper Sheet…, where $5 names keys the dialog's printer properties get (opened
# with its "Properties" button: Tab reaches the page size list, type:TEXT types TEXT), and the
# dialog's Print button, all by keyboard. The PDF the printer writes has
# the page size $3 (pt, from the paper's definition) and is the export's page made with the same
# environment and the export options $4, at the same scale and margins.
print_case() {
    local name=$1 environment=$2 expected=$3 export_options=$4 keys=${5:-} word
    echo "--- $name"
    rm -f "$C/out"/*.pdf
    (
        for word in $environment; do
            case $word in
            -*) unset "${word#-}" ;;
            *) export "${word?}" ;;
            esac
        done
        exec "$APP"
    ) >"$E2E_TMP/app.out" 2>"$E2E_TMP/app.err" &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    wait_for 30 window_shown Setup || { cat "$E2E_TMP/app.err" >&2; fail "no main window"; }
    MAIN_WIN=$(app_window Setup)
    close_help_window

    open_file_menu
    xdotool key p # "&Print Jumper Sheet…"
    # It has read the printers before it is shown; it takes keys once it is the active window.
    wait_dialog "Print Jumper Sheet" activate
    DIALOG=$DIALOG_WIN
    if [ -n "$keys" ]; then
        xdotool key --clearmodifiers alt+r # "P&roperties"
        wait_for 10 window_shown "Printer Properties" || fail "the printer properties did not open"
        xdotool windowactivate --sync "$(app_window "Printer Properties")" >/dev/null 2>&1 || true
        for word in $keys; do
            case $word in
            type:*) xdotool type --delay 50 "${word#type:}" ;;
            *) xdotool key --clearmodifiers "$word" ;;
            esac
        done
        wait_for 10 window_gone "Printer Properties" || fail "the printer properties did not close"
        xdotool windowactivate --sync "$DIALOG" >/dev/null 2>&1 || true
    fi
    xdotool key --clearmodifiers Return
    wait_for 10 window_gone "Print Jumper Sheet" || fail "the print dialog did not close"
    wait_for 60 printed || { cat "$C/log/"* >&2; fail "CUPS-PDF wrote no PDF: $(ls -A "$C/out")"; }
    local pdfs=("$C/out"/*.pdf) # at least one: printed found it
    local printed=${pdfs[0]} export="$E2E_TMP/export-$CASE.pdf"
    # The program's export in the same environment (the same paper).
    (
        for word in $environment; do
            case $word in
            -*) unset "${word#-}" ;;
            *) export "${word?}" ;;
            esac
        done
        # shellcheck disable=SC2086 # the options are words
        exec "$APP" --export-sheet "$export" $export_options
    ) || fail "the export failed"

    [ "$(page_size "$export")" = "$expected" ] || fail "the export is $(page_size "$export") pt, not $expected"
    [ "$(page_size "$printed")" = "$expected" ] ||
        fail "the printed page is $(page_size "$printed") pt, not $expected (the export: $(page_size "$export") pt)"
    [ -z "${E2E_SHOT_DIR:-}" ] || cp "$printed" "$E2E_SHOT_DIR/printed-sheet-$CASE.pdf"
    # Everything printed keeps at least 10 mm from the paper's edges.
    local pl pt pr pb
    read -r pl pt pr pb < <(margins "$printed")
    echo "page $(page_size "$printed") pt; margins of what is printed: $pl $pt $pr $pb mm (left top right bottom)"
    awk -v m="$pl $pt $pr $pb" 'BEGIN { split(m, x, " "); for (i = 1; i <= 4; i++) if (x[i] < 10) exit 1 }' ||
        fail "the printed page comes closer than 10 mm to the paper's edge"
    # The same page: the printed page in grey (poppler, 50 dpi) differs less from the export's
    # than from the export moved by 1 mm (2 pixels) in any direction. (The print system's PDF has
    # its text as glyph pictures, so pdftotext finds no words in it to compare.)
    pdftoppm -r 50 -gray -singlefile "$printed" "$E2E_TMP/printed" 2>/dev/null
    pdftoppm -r 50 -gray -singlefile "$export" "$E2E_TMP/exported" 2>/dev/null
    local same moved shift
    same=$(mae "$E2E_TMP/printed.pgm" "$E2E_TMP/exported.pgm")
    for shift in +2+0 -2+0 +0+2 +0-2; do
        convert "$E2E_TMP/exported.pgm" -page "$shift" -background white -flatten "$E2E_TMP/moved.pgm"
        moved=$(mae "$E2E_TMP/printed.pgm" "$E2E_TMP/moved.pgm")
        echo "difference to the export: $same; to the export moved $shift px: $moved"
        awk -v a="$same" -v b="$moved" 'BEGIN { exit !(a < b) }' ||
            fail "the printed page is nearer to the export moved by $shift px than to the export"
    done

    kill -0 "$APP_PID" || fail "the program ended"
    grep -v '^$' "$E2E_TMP/app.err" && fail "the program wrote to stderr"
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    CASE=$((CASE + 1))
}

# name | environment | page size (pt) | export options | keys in the printer properties
CASE=1
print_case "an A4 sheet" "PAPERSIZE=a4" "595 x 842" ""
# The printer's paper is A4: the sheet's own paper goes out all the same, whether the printer
# properties are left alone or accepted as they open (with the sheet's paper, then), or the
# user's choice there is cancelled.
print_case "a US Letter sheet (en_US.UTF-8)" "-LC_ALL LANG=en_US.UTF-8" "612 x 792" ""
print_case "a US Letter sheet, the printer properties accepted as offered" "-LC_ALL LANG=en_US.UTF-8" \
    "612 x 792" "" "Return"
print_case "a US Letter sheet, A4 chosen and cancelled" "-LC_ALL LANG=en_US.UTF-8" "612 x 792" "" \
    "Tab type:A4 Escape"
# The user chooses A4 for a Letter sheet: it is laid out for A4, as exported for A4.
print_case "a US Letter sheet, A4 chosen in the printer properties" "-LC_ALL LANG=en_US.UTF-8" \
    "595 x 842" "--paper a4" "Tab type:A4 Return"
echo "$((CASE - 1)) passed, 0 failed"
