#!/bin/sh
# Start-up, from process start to window shown, and resident memory at that moment, of the
# program and of a bare Qt window with the same widgets and menu bar, measured in turns in one
# private Xvfb: the medians of several runs each, and their ratios.
# With --instructions it also counts, under callgrind, the instructions each runs before it
# asks the X server to show its window: a figure free of the machine's noise.
#   measure-startup.sh [--instructions] BUILD_DIR [RUNS]
set -eu
instructions=no
if [ "${1:-}" = --instructions ]; then
    instructions=yes
    shift
fi
build=$1
runs=${2:-61}
export build runs instructions
exec sh "$(dirname "$0")/with-xvfb.sh" sh -c '
    set -eu
    work=$(mktemp -d)
    trap "rm -rf \"$work\"" EXIT
    once() {  # one run: "MILLISECONDS KIB"
        "$build/tests/x_window_probe" --close --settle 1 "$1" -- "$2" |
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
    [ "$instructions" = yes ] || exit 0
    # The profile is cut where the X platform first shows a window; its first part is the count.
    count() {
        "$build/tests/x_window_probe" --close --timeout 300 "$1" -- valgrind --tool=callgrind \
            --callgrind-out-file="$work/$3.%p" --dump-before="QXcbWindow::show*" "$2" >/dev/null 2>&1
        sed -n "s/^totals: //p" "$work/$3".*.1
    }
    pi=$(count "Testing of formulaes" "$build/logic-tester" program)
    bi=$(count "Bare window" "$build/tests/bare_window" bare)
    echo "instructions to the window shown: logic-tester $pi, bare window $bi"
    awk -v p="$pi" -v b="$bi" "BEGIN { printf \"ratio: instructions %.3f\n\", p / b }"
'
