#!/bin/sh
# Takes the README's pictures in a private Xvfb: the main window, the formula window with an
# argument, its normal forms with a Karnaugh map whose groups wrap, a checked practice
# exercise, a proof being written, a drawn tree, a student's tree and the course, driven by keys,
# and the class report as a browser draws it.
#   screenshot.sh BUILD_DIR FOLDER
set -eu
build=$1
out=$2
mkdir -p "$out"
export XVFB_SCREEN=1280x1024x24
exec sh "$(dirname "$0")/with-xvfb.sh" sh -c '
    set -eu
    export HOME=$(mktemp -d)  # a first run: no settings kept from elsewhere
    # Some progress in the course: the first two exercises right, the third tried.
    mkdir -p "$HOME/.local/share/logic-tester/course"
    cat > "$HOME/.local/share/logic-tester/course/01-connectives.answers" <<ANSWERS
{"sheet": "01-connectives.sheet", "student": "Ana Novak", "answers": [
 {"id": "1.1", "columns": ["A", "~A"], "rows": [["T","F"],["F","T"]], "verdict": "contingent"},
 {"id": "1.2", "columns": ["A", "B", "A & B"], "rows": [["T","T","T"],["T","F","F"],["F","T","F"],["F","F","F"]], "verdict": "contingent"},
 {"id": "1.3", "columns": ["A", "B", "A V B"], "rows": [["T","T","T"],["T","F","F"],["F","T","T"],["F","F","F"]], "verdict": "contingent"}]}
ANSWERS
    grab() {  # grab FILE TITLE: the window of that title, as large as it stands
        eval "$(xdotool search --name "$2" getwindowgeometry --shell | tail -n 5)"
        "$build/tests/screen_grab" "$1" "$X" "$Y" "$WIDTH" "$HEIGHT"
    }
    build=$(cd "$1" && pwd)
    pid=$("$1/tests/x_window_probe" --leave "Testing of formulaes" -- "$1/logic-tester" | sed -n "s/^pid //p")
    sleep 0.5
    "$1/tests/screen_grab" "$2/window.png" 283 55 643 444
    xdotool key ctrl+f
    sleep 0.5
    xdotool type --delay 15 "A -> B, ~A |= ~B"
    xdotool key F3
    sleep 0.3
    grab "$2/formula-window.png" "^Your own formula"
    xdotool key ctrl+a
    xdotool type --delay 15 "forall x exists y Rxy, Fa |= exists x (Fx & Rxx)"
    w=$(xdotool search --name "^Your own formula" | head -1)
    xdotool windowsize "$w" 1000 1000
    sleep 1.5
    grab "$2/first-order.png" "^Your own formula"
    xdotool key ctrl+a
    xdotool type --delay 15 "~B & ~D | A & B & C | ~A & ~C & D"
    xdotool key ctrl+k
    sleep 0.5
    grab "$2/karnaugh-map.png" "^Your own formula"
    xdotool key ctrl+o
    sleep 1
    xdotool type --delay 10 "$3/docs/examples/week3.sheet"
    xdotool key Return
    sleep 1
    xdotool search --name "Practice" windowfocus --sync
    xdotool key alt+b
    xdotool type --delay 30 "tfft"
    xdotool key Up Up Up Right
    xdotool type --delay 30 "ttft"
    xdotool key Up Up Up Right
    xdotool type --delay 30 "ttft"
    xdotool key alt+n
    sleep 0.5
    xdotool key F5
    sleep 0.5
    grab "$2/practice.png" "Practice"
    xdotool search --name "Your own formula" windowfocus --sync
    xdotool key ctrl+shift+p
    sleep 1
    xdotool search --name "^Proof" windowfocus --sync
    xdotool key ctrl+bracketright
    xdotool type --delay 15 "A"
    xdotool key End Return
    xdotool type --delay 15 "B :->E 1,3"
    xdotool key Return
    xdotool type --delay 15 "C :->E 1,4"
    xdotool key Return
    xdotool key ctrl+bracketleft
    xdotool type --delay 15 "A -> C :->I 3-5"
    xdotool key ctrl+h
    sleep 0.5
    grab "$2/proof.png" "^Proof"
    xdotool search --name "Your own formula" windowfocus --sync
    xdotool key ctrl+a
    xdotool type --delay 15 "P -> Q, Q |= P"
    xdotool key ctrl+t
    sleep 1
    xdotool search --name "^Truth tree - " windowfocus --sync
    xdotool key End Return
    sleep 0.3
    grab "$2/tree.png" "^Truth tree - "
    xdotool key Escape
    xdotool search --name "Your own formula" windowfocus --sync
    xdotool key ctrl+shift+t
    sleep 1
    xdotool search --name "^Truth tree\\*? - " windowfocus --sync
    xdotool key ctrl+End ctrl+b
    xdotool type --delay 15 "P"
    xdotool key End
    xdotool type --delay 15 -- "-> 1"
    xdotool key Down End BackSpace BackSpace BackSpace
    xdotool type --delay 15 "Q  :-> 1"
    xdotool key Up
    sleep 0.5
    grab "$2/tree-window.png" "^Truth tree\\* - "
    xdotool search --name "Your own formula" windowfocus --sync
    xdotool key ctrl+shift+c
    sleep 1
    xdotool search --name "^Course - " windowfocus --sync
    xdotool key Right Down
    sleep 0.3
    grab "$2/course.png" "^Course - "
    kill "$pid"
    # The class report of the tests small class, as a browser draws it.
    (cd "$3/tests/cli/class" && "$build/logic-tester" --grade quiz.sheet ana.answers ben.answers cleo.answers dan.answers \
        --format report > "$HOME/class.html")
    chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir="$HOME/chromium" \
        --window-size=900,1150 --screenshot="$2/report.png" "file://$HOME/class.html" >/dev/null 2>&1
    rm -rf "$HOME"
' screenshot "$build" "$out" "$(cd "$(dirname "$0")/.." && pwd)"
