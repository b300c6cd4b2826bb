#!/bin/sh
# The course window as a screen reader gets it: the real program in Xvfb on its own session bus
# with the accessibility bus running, the course opened by keys with two exercises right, and
# read over AT-SPI by pyatspi.
#   read_the_course.sh PROGRAM
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool dbus-run-session /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v $tool >/dev/null || { echo "$tool is missing: run 'make test', which installs it" >&2; exit 1; }
done
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
exec dbus-run-session -- sh "$here/../../scripts/with-xvfb.sh" sh -c '
    set -eu
    export HOME=$(mktemp -d)
    pids=""
    trap "status=\$?; kill \$pids 2>/dev/null || true; rm -rf \"\$HOME\"; exit \$status" EXIT
    mkdir -p "$HOME/.local/share/logic-tester/course"
    printf "%s\n" "{\"sheet\": \"01-connectives.sheet\", \"student\": \"Ana\", \"answers\": [" \
        "{\"id\": \"1.1\", \"columns\": [\"A\", \"~A\"], \"rows\": [[\"T\",\"F\"],[\"F\",\"T\"]], \"verdict\": \"contingent\"}," \
        "{\"id\": \"1.2\", \"columns\": [\"A\", \"B\", \"A & B\"], \"rows\": [[\"T\",\"T\",\"T\"],[\"T\",\"F\",\"F\"],[\"F\",\"T\",\"F\"],[\"F\",\"F\",\"F\"]], \"verdict\": \"contingent\"}]}" \
        > "$HOME/.local/share/logic-tester/course/01-connectives.answers"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    pids=$!
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" >/dev/null 2>&1 &
    pids="$pids $!"
    tries=0
    until xdotool search --name "^Testing of formulaes$" >/dev/null 2>&1; do
        tries=$((tries + 1)); [ $tries -le 100 ] || { echo "the program did not open its window"; exit 1; }; sleep 0.1
    done
    # Each key is pressed once its window is there, and again if a busy machine let it pass.
    press() {  # press KEY TITLE: the key until a window of that title shows
        for attempt in 1 2 3; do
            sleep 0.3
            xdotool key "$1"
            tries=0
            while [ $tries -lt 30 ]; do
                xdotool search --name "$2" >/dev/null 2>&1 && return 0
                tries=$((tries + 1)); sleep 0.1
            done
        done
        echo "no window \"$2\" after $1"; exit 1
    }
    press ctrl+f "^Your own formula"
    press ctrl+shift+c "^Course - "
    /usr/bin/python3 "$2/read_the_course.py"
' read "$program" "$here"
