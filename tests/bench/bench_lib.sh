# shellcheck shell=bash
# shellcheck disable=SC2034 # the variables are for the scripts that source this file
# What the benchmark scripts share: the end-to-end helpers (display, window manager, fail), the
# source and build folders (the build folder from the first argument, default build/), the
# programs every one of them runs, and the figures they print.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
SRC=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${1:-$SRC/build}
case "$BUILD" in /*) ;; *) BUILD="$SRC/$BUILD" ;; esac
PHOTO="$SRC/resources/board.jpg"
LARGER="$SRC/resources/board-2x.jpg" # the program draws it one for one at scale 2
SEAM_CHECK="$BUILD/tests/e2e/seam-check"
APP="$BUILD/app/morvex-setup"
BARE="$BUILD/tests/bench/bench_bare_window"
PROBE="$BUILD/tests/bench/bench_screen_probe"
# The layout tool (lib.sh: layout), built with the tests in the same build folder.
export MORVEX_LAYOUT=${MORVEX_LAYOUT:-$BUILD/tests/e2e/morvex-layout}

median() { sort -g | awk '{v[NR]=$1} END{if (NR == 0) print "nan"; else print v[int((NR+1)/2)]}'; }
worst() { sort -g | tail -n 1; }
# ratio A B [DIGITS]: A / B with DIGITS decimals (3), "nan" where B is not positive.
ratio() { awk -v a="$1" -v b="$2" -v d="${3:-3}" 'BEGIN{if (b > 0) printf("%." d "f", a / b); else print "nan"}'; }
# verdict VALUE GOAL: "goal met" when VALUE <= GOAL.
verdict() { awk -v v="$1" -v g="$2" 'BEGIN{if (v + 0 <= g + 0) print "goal met"; else print "GOAL MISSED"}'; }
