#!/bin/sh
# Start-up, from process start to window shown, and resident memory at that moment, of the
# program and of a bare Qt window with the same widgets and menu bar, measured in turns in one
# private Xvfb: the medians of several runs each, and their ratios.
#   measure-startup.sh BUILD_DIR [RUNS]
set -eu
build=$1
runs=${2:-21}
export build runs
exec sh "$(dirname "$0")/with-xvfb.sh" sh -c '
    set -eu
    work=$(mktemp -d)
    trap "rm -rf \"$work\"" EXIT
    once() {  # one run: "MILLISECONDS KIB"
        "$build/tests/x_window_probe" --close "$1" -- "$2" |
            sed -n -e "s/.* shown after \([0-9.]*\) ms/\1/p" -e "s/^resident \([0-9]*\) KiB/\1/p" | paste -sd " "
    }
    i=0
    while [ $i -lt "$runs" ]; do
        once "Testing of formulaes" "$build/logic-tester" >>"$work/program"
        once "Bare window" "$build/tests/bare_window" >>"$work/bare"
        i=$((i + 1))
    done
    median() { sort -n | awk "{ v[NR] = \$1 } END { print v[int((NR + 1) / 2)] }"; }
    pt=$(cut -d" " -f1 "$work/program" | median); pm=$(cut -d" " -f2 "$work/program" | median)
    bt=$(cut -d" " -f1 "$work/bare" | median); bm=$(cut -d" " -f2 "$work/bare" | median)
    echo "logic-tester: $pt ms, $pm KiB resident (medians of $runs)"
    echo "bare window:  $bt ms, $bm KiB resident"
    awk -v pt="$pt" -v bt="$bt" -v pm="$pm" -v bm="$bm" "BEGIN { printf \"ratio: time %.3f, memory %.3f\n\", pt / bt, pm / bm }"
'
