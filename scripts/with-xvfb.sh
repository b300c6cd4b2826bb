#!/bin/sh
# Runs a command with DISPLAY set to a private Xvfb that is stopped afterwards.
#   with-xvfb.sh COMMAND [ARGS...]     (XVFB_SCREEN=WxHxDEPTH for another screen than 1024x768x24)
set -eu
numberfile=$(mktemp)
runtime=$(mktemp -d)  # Qt wants a private runtime folder; root in CI has none
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp 3>"$numberfile" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$numberfile" "$runtime"' EXIT
tries=0
while [ ! -s "$numberfile" ]; do
    tries=$((tries + 1))
    [ $tries -le 200 ] || { echo "Xvfb did not start" >&2; exit 1; }
    kill -0 $server 2>/dev/null || { echo "Xvfb ended at start-up" >&2; exit 1; }
    sleep 0.05
done
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# Unless the caller says where, work kept for recovery is this run's own, not the user's, so a
# real program run here is never offered another session's work.
export XDG_STATE_HOME="${XDG_STATE_HOME:-$runtime/state}"
XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime} DISPLAY=":$(cat "$numberfile")" "$@"
