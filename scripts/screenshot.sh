#!/bin/sh
# Takes the README's picture of the window, in a private Xvfb.
#   screenshot.sh BUILD_DIR OUTPUT.png
set -eu
build=$1
out=$2
mkdir -p "$(dirname "$out")"
exec sh "$(dirname "$0")/with-xvfb.sh" sh -c '
    set -eu
    pid=$("$1/tests/x_window_probe" --leave "Testing of formulaes" -- "$1/logic-tester" | sed -n "s/^pid //p")
    sleep 0.5
    "$1/tests/screen_grab" "$2" 283 55 643 425
    kill "$pid"
' screenshot "$build" "$out"
