#!/bin/sh
# Every window the program opens by keys, frame included, whole on a 1280x1024 screen that a
# real window manager (openbox) frames, at the scales 1, 1.5 and 2: the main window, the formula
# window, the grown tree, the course, a chapter's practice window, a proof and a tree to write.
#   whole_under_a_window_manager.sh PROGRAM
set -eu
here=$(dirname "$0")
for tool in Xvfb openbox xdotool xwininfo xprop; do
    command -v $tool >/dev/null || { echo "$tool is missing: run 'make test', which installs it" >&2; exit 1; }
done
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
status=0
for scale in 1 1.5 2; do
    XVFB_SCREEN=1280x1024x24 sh "$here/../scripts/with-xvfb.sh" sh -c '
        set -eu
        program=$1 scale=$2
        export HOME=$(mktemp -d)
        pids=""
        trap "status=\$?; kill \$pids 2>/dev/null || true; rm -rf \"\$HOME\"; exit \$status" EXIT
        openbox >/dev/null 2>&1 &
        pids=$!
        tries=0
        until xprop -root _OPENBOX_PID 2>/dev/null | grep -q CARDINAL; do
            tries=$((tries + 1)); [ $tries -le 100 ] || { echo "openbox did not start"; exit 1; }; sleep 0.05
        done
        QT_SCALE_FACTOR=$scale "$program" >/dev/null 2>&1 &
        pids="$pids $!"
        clients() {  # the windows the window manager frames
            xprop -root _NET_CLIENT_LIST | sed -n "s/.*# //p" | tr -d ,
        }
        wait_for() {  # a framed window whose title matches, focused
            tries=0
            while :; do
                for w in $(clients); do
                    if xdotool getwindowname "$w" | grep -Eq "$1"; then
                        xdotool windowactivate --sync "$w" 2>/dev/null || true
                        return 0
                    fi
                done
                tries=$((tries + 1))
                [ $tries -le 100 ] || { echo "no window \"$1\" at scale $scale"; exit 1; }
                sleep 0.1
            done
        }
        wait_for "^Testing of formulaes$"
        xdotool key ctrl+f
        wait_for "^Your own formula"
        xdotool type --delay 10 "A & B | C"
        xdotool key ctrl+t
        wait_for "^Truth tree - "
        wait_for "^Your own formula"; xdotool key ctrl+shift+p; wait_for "^Proof"
        wait_for "^Your own formula"; xdotool key ctrl+shift+t; sleep 0.3
        wait_for "^Your own formula"; xdotool key ctrl+shift+c; wait_for "^Course - "
        xdotool key Down Return
        wait_for "Practice$"
        sleep 0.6  # windows are moved once their frame is known
        bad=0
        for w in $(clients); do
            name=$(xdotool getwindowname "$w")
            eval "$(xwininfo -id "$w" | sed -n "s/ *Absolute upper-left X: */x=/p;s/ *Absolute upper-left Y: */y=/p;s/ *Width: */width=/p;s/ *Height: */height=/p")"
            set -- $(xprop -id "$w" _NET_FRAME_EXTENTS | sed "s/.*= //;s/,/ /g")
            [ $# = 4 ] || { echo "\"$name\" has no frame at scale $scale"; bad=1; continue; }
            left=$((x - $1)); right=$((x + width + $2)); top=$((y - $3)); bottom=$((y + height + $4))
            if [ $left -lt 0 ] || [ $top -lt 0 ] || [ $right -gt 1280 ] || [ $bottom -gt 1024 ]; then
                echo "\"$name\" at scale $scale has its frame from $left,$top to $right,$bottom"; bad=1
            fi
            count=$((${count:-0} + 1))
        done
        [ "${count:-0}" -ge 7 ] || { echo "only ${count:-0} windows at scale $scale"; bad=1; }
        exit $bad
    ' check "$program" "$scale" || status=1
done
[ $status = 0 ] && echo "every window whole at the scales 1, 1.5 and 2"
exit $status
