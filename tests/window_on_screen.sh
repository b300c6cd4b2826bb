#!/bin/sh
# The main window in a real X server of 1600x900: at scale 1 where the layout puts it; at
# scale 2, where the window at that place would reach past the screen's right edge, moved
# just enough to be whole on the screen.
#   window_on_screen.sh PROBE PROGRAM
set -eu
here=$(dirname "$0")
command -v Xvfb >/dev/null || { echo "Xvfb is missing: run 'make test', which installs it" >&2; exit 1; }
place() {  # the probe's line "geometry X Y W H screen SW SH" at a scale factor
    XVFB_SCREEN=1600x900x24 QT_SCALE_FACTOR=$1 sh "$here/../scripts/with-xvfb.sh" "$2" "Testing of formulaes" -- "$3" | sed -n 's/^geometry //p'
}
status=0
set -- "$1" "$2"
at1=$(place 1 "$1" "$2")
at2=$(place 2 "$1" "$2")
echo "scale 1: $at1"
echo "scale 2: $at2"
set -- $at1
[ "$1 $2" = "283 55" ] || { echo "at scale 1 the window is not at 283,55"; status=1; }
set -- $at2
[ "$3" -gt 643 ] || { echo "at scale 2 the window is no larger"; status=1; }
[ "$1" -ge 0 ] && [ "$2" -ge 0 ] && [ $(($1 + $3)) -le "$6" ] && [ $(($2 + $4)) -le "$7" ] ||
    { echo "at scale 2 the window is not whole on the screen"; status=1; }
[ $status = 0 ] && echo "1 passed, 0 failed"
exit $status
