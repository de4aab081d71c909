# Sourced by the scripts that drive the real program in an X window (the
# end-to-end tests, the package check). The sourcing script defines
# fail MESSAGE, which reports and exits.

# wait_for TIMEOUT WHAT COMMAND...: polls the command until it succeeds;
# fails after TIMEOUT seconds.
wait_for() {
    local timeout=$1 what=$2
    shift 2
    local deadline=$((SECONDS + timeout))
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -ge $deadline ] && fail "timed out waiting for $what"
        sleep 0.05
    done
}

# focus_main_window ERROR_LOG: waits for the program (started with
# SOBESEDNIK_REPORT_READY=1, its standard error in ERROR_LOG) to show its
# main window and finish its start-up (the entrance shake holds the event
# loop for up to a quarter of a second, and xdotool's keys for letters the
# keymap lacks must be read at once), and gives that window the keyboard
# focus.
focus_main_window() {
    wait_for 20 "the main window" grep -q "start-up over" "$1"
    local window
    window=$(xdotool search --name "Мардун" | head -n1)
    [ -n "$window" ] || fail "main window not found"
    xdotool windowfocus --sync "$window"
    # The program takes the focus into its input line once the window is
    # active; let it settle before typing.
    sleep 0.1
}
