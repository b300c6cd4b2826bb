#!/bin/sh
# Runs the real program in a private Xvfb through the probe, which finds its window, closes it
# and returns the program's exit status.
#   run_real_window.sh PROBE PROGRAM
set -eu
here=$(dirname "$0")
command -v Xvfb >/dev/null || { echo "Xvfb is missing: run 'make test', which installs it" >&2; exit 1; }
exec sh "$here/../scripts/with-xvfb.sh" "$1" --close "Testing of formulaes" -- "$2"
