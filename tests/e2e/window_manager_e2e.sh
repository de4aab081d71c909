#!/usr/bin/env bash
# The real program under a real window manager (openbox or xfwm4) on Xvfb:
# starts the server and the window manager, then window_manager_e2e.py drives
# the program and checks what the window manager shows.
# Usage: window_manager_e2e.sh PROGRAM DATA_DIR SHOTS_DIR openbox|xfwm4
# Exits 77 (skipped) where the window manager, Xvfb, xdotool or python3-xlib
# is missing.
set -uo pipefail
program=$1 data=$2 shots=$3 wm=$4
here=$(cd "$(dirname "$0")" && pwd)

# Debian's own Python, which has Debian's python3-xlib (a python3 earlier in
# PATH may be another installation).
python=/usr/bin/python3
for tool in Xvfb xdotool xprop setxkbmap xkbcomp dbus-run-session "$python" "$wm"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
"$python" -c "import Xlib" 2>/dev/null || { echo "skipped: python3-xlib is not installed"; exit 77; }

work=$(mktemp -d)
wm_pid=
cleanup() {
    if [ -n "$wm_pid" ]; then
        pkill -P "$wm_pid" 2>/dev/null
        kill "$wm_pid" 2>/dev/null
    fi
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "window manager e2e ($wm): FAIL: $*" >&2
    exit 1
}

# shellcheck source=../../scripts/lib/xvfb.sh
source "$here/../../scripts/lib/xvfb.sh"
start_xvfb 1024x768x24 "$work/xvfb.log" || fail "no X server could be started"

start_wm() {
    case $wm in
        openbox) openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
        # xfwm4 reads its settings through Xfconf, over a D-Bus session bus.
        xfwm4) dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >"$work/wm.log" 2>&1 & ;;
        *) fail "unknown window manager $wm" ;;
    esac
    wm_pid=$!
    # Ready once it has announced itself on the root window.
    for _ in $(seq 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.05
    done
    return 1
}
# A window manager that finds the display not yet ready for it gives up at
# once: it gets a second and a third chance.
for attempt in 1 2 3; do
    start_wm && break
    [ $attempt = 3 ] && { cat "$work/wm.log" >&2; fail "$wm did not start"; }
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
    sleep 0.5
done

# A Russian keymap: xdotool then types each letter on its own key. With a
# US keymap it would remap a spare key for every Cyrillic letter, and each
# remapping makes the window manager reload its key bindings (openbox falls
# behind with its events for seconds).
setxkbmap -layout ru || fail "setxkbmap could not switch to the Russian layout"
russian_keymap() { [[ $(xkbcomp -xkb "$DISPLAY" - 2>/dev/null) == *Cyrillic_ve* ]]; }
for _ in $(seq 20); do
    russian_keymap && break
    sleep 0.1
done
russian_keymap || fail "the Russian keymap was not taken"

mkdir -p "$work/run" "$shots"
cp -r "$data/Base" "$data/Sound" "$data/ReadMe.Txt" "$work/run/"
if ! "$python" "$here/window_manager_e2e.py" "$program" "$work/run" "$shots" "$wm"; then
    echo "--- the program's standard error:" >&2
    cat "$work/run/program.err" >&2
    exit 1
fi
