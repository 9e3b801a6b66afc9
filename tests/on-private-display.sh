#!/usr/bin/env bash
# Runs a command on an Xvfb display of its own (the first free number, one 1920x1080 screen
# with XInput), stopped with everything on it when the command ends. Each whole-program test
# runs this way, so that they can run side by side and nothing one leaves on its display (a
# window manager, a tray, a grab) meets another.
#   on-private-display.sh COMMAND [ARGS...]
set -uo pipefail
dir=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
mkfifo "$dir/displayfd"
# -noreset: the server would otherwise reset each time its last client leaves, and a program
# that a test starts just then could not connect.
Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp -noreset +extension XInputExtension \
    5>"$dir/displayfd" 2>"$dir/Xvfb.log" &
xvfb_pid=$!
if ! read -r -t 30 number < "$dir/displayfd"; then
    echo "Xvfb did not start:" >&2
    tail -20 "$dir/Xvfb.log" >&2
    exit 1
fi
DISPLAY=":$number" "$@"
