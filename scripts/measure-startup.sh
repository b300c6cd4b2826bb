#!/bin/sh
# Start-up time, from process start to window shown, of the program and of a bare Qt window
# with the same widgets: the median of several runs each, in a private Xvfb.
#   measure-startup.sh BUILD_DIR [RUNS]
set -eu
build=$1
runs=${2:-11}
export build runs
exec sh "$(dirname "$0")/with-xvfb.sh" sh -c '
    set -eu
    median() { sort -n | awk "{ v[NR] = \$1 } END { print v[int((NR + 1) / 2)] }"; }
    measure() {
        i=0
        while [ $i -lt "$runs" ]; do
            "$build/tests/x_window_probe" --close "$1" -- "$2" | sed -n "s/.* shown after \([0-9.]*\) ms/\1/p"
            i=$((i + 1))
        done | median
    }
    echo "logic-tester: $(measure "Testing of formulaes" "$build/logic-tester") ms (median of $runs)"
    echo "bare window:  $(measure "Bare window" "$build/tests/bare_window") ms (median of $runs)"
'
