#!/bin/sh
# The real program under valgrind's memcheck in a private Xvfb, from start to close: keys typed
# into the main window (xdotool), the formula window opened from the menu, formulas typed, steps
# shown, a counterexample found, a bad formula marked, then File > Quit. Fails on any memcheck
# error and on memory definitely lost; tests/sanitizers/valgrind.supp names the libraries' own
# reports, each with the reason it is not ours.
#   valgrind-window.sh PROGRAM
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${VALGRIND_WINDOW_DISPLAY:-}" ]; then
    VALGRIND_WINDOW_DISPLAY=1 exec sh "$here/scripts/with-xvfb.sh" sh "$0" "$@"
fi
program=$1
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# libdbus forks to look for a session bus when none is set; the forked copy only execs or
# exits, so its output (the same reports again) is left out.
# Should a step go astray and leave the program open, it is ended rather than waited for.
timeout 900 valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --num-callers=30 --gen-suppressions=all --child-silent-after-fork=yes \
    --suppressions="$here/tests/sanitizers/valgrind.supp" --log-file="$log" "$program" &
pid=$!

# Waits for a window by its title; the program starts slowly under valgrind.
window() { timeout 180 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
keys() { xdotool key --delay 150 "$@"; sleep 1; }
text() { xdotool type --delay 120 "$1"; sleep 1; }

main=$(window "Testing of formulaes")
xdotool windowfocus --sync "$main"
sleep 2
keys BackSpace; text "1"; keys Tab space  # arg1 emptied, then 1; the Testing button
keys alt+o Return                         # Formula > Your own formula...
own=$(window "Your own formula - logic-tester")
xdotool windowfocus --sync "$own"
text "(p->q) & p -> q"
keys ctrl+a BackSpace
text "p V q -> p & r"
keys alt+s F3 F3                          # steps (the box takes the focus), two counterexamples
keys alt+r ctrl+a BackSpace               # back to the formula field
text "p & (q #"                           # a problem, marked in the field
xdotool windowfocus --sync "$main"
keys ctrl+q                               # File > Quit closes both windows

status=0
wait $pid || status=$?
cat "$log"
if [ $status -ne 0 ]; then
    echo "valgrind-window: memcheck found errors (exit status $status); see the report above" >&2
    exit 1
fi
grep -q "ERROR SUMMARY: 0 errors" "$log" || { echo "valgrind-window: no clean summary" >&2; exit 1; }
echo "valgrind-window: no memcheck errors and nothing definitely lost in our code"
