#!/usr/bin/env bash
# sobesednik-tty on a real terminal: tmux runs it, send-keys types, and
# capture-pane reads the screen. A greeting answered, a branch followed, the
# last turn's learning forgotten, an idle prompt arriving, the farewell
# ending the session with the log written; and Ctrl+C leaving without it.
# The program's timers run 30 times faster (SOBESEDNIK_TIME_SCALE), so the
# idle prompt comes after two or three seconds instead of a minute or more.
#
# Usage: interactive_test.sh SOBESEDNIK_TTY LIST_DUMP
# Skipped (code 77) where tmux is missing.
set -uo pipefail
program=$(realpath "$1")
dump=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
command -v tmux >/dev/null 2>&1 || {
    echo "SKIP: tmux is not installed"
    exit 77
}
export LC_ALL=C.UTF-8
work=$(mktemp -d "${TMPDIR:-/tmp}/sob-tty-XXXXXX")
socket="sob-tty-$$"
failed=0
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null
    if [ "$failed" = 0 ]; then rm -rf "$work"; else echo "work folder kept: $work"; fi
}
trap cleanup EXIT
# shellcheck source=fixture.sh
source "$here/fixture.sh"
# shellcheck source=../../scripts/lib/program_window.sh
source "$here/../../scripts/lib/program_window.sh"  # wait_for

screen() { tmux -L "$socket" capture-pane -p -J -t tty "$@"; }
fail() {
    echo "FAIL: $*"
    echo "--- screen:"
    screen 2>/dev/null
    failed=1
    exit 1
}
# type_line TEXT: types the text as it is, then Enter.
type_line() {
    tmux -L "$socket" send-keys -t tty -l "$1"
    tmux -L "$socket" send-keys -t tty Enter
}
# on_screen LINE: whether a whole line of the screen reads LINE.
on_screen() { screen | grep -qxF -- "$1"; }
expect_line() { wait_for 10 "the line '$1'" on_screen "$1" || fail "'$1' did not appear"; }
# start NAME: starts the program in the folder NAME on a terminal of its own;
# its exit code goes to NAME.code when it ends.
start() {
    make_base "$work/$1"
    tmux -L "$socket" -f /dev/null new-session -d -s tty -x 100 -y 40 \
        "cd '$work/$1' && env TERM=xterm-256color SOBESEDNIK_TIME_SCALE=30 '$program'; echo \$? >'$work/$1.code'; sleep 30"
    expect_line "Собеседник. /помощь — команды, Ctrl+D — выход."
}
ended() { [ -s "$work/$1.code" ]; }
log_of() { (cd "$work/$1" && "$dump" 'Base\Log.Mardun'); }

# ---- a conversation ending in the farewell ----
start talk
type_line "привет"
expect_line "Привет."
expect_line "Здравствуй!"
# The user's phrase and the reply are in colours of their own.
screen -e | grep -qF $'\e[32mПривет.' || fail "the user's phrase is not green"
type_line "как дела"
expect_line "Отлично."
type_line "/забудь"
expect_line "Последний ход ничему не научил: забывать нечего."
type_line "кюрщц"
expect_line "Понятно."
type_line "/forget"
expect_line "Забыт ключ «КЮРЩЦ.» (Base\\Words.Dat)."
expect_line "Забыта фраза «Кюрщц.» (Base\\W2.Dat)."
(cd "$work/talk" && "$dump" 'Base\Words.Dat') | grep -qF 'КЮРЩЦ' && fail "the key is still in Words.Dat"
# Silence: an idle prompt comes on its own, printed above the half-typed
# line, which is drawn again under it.
tmux -L "$socket" send-keys -t tty -l "недопис"
prompt_above_edit_line() { [ "$(screen | grep -v '^$' | tail -n 2)" = $'Ты здесь?\n> недопис' ]; }
wait_for 10 "the idle prompt above the edit line" prompt_above_edit_line
tmux -L "$socket" send-keys -t tty C-u
type_line "пока"
expect_line "До свидания."
wait_for 10 "the session to end" ended talk || fail "the farewell did not end the session"
[ "$(cat "$work/talk.code")" = 0 ] || fail "exit code $(cat "$work/talk.code") after the farewell"
expect_line "Диалог записан в журнал Base\\Log.Mardun."
log=$(log_of talk)
for line in 'USER:     Привет.' 'CPU:     Здравствуй!' 'USER:     Как дела.' 'CPU:     Отлично.' \
    'CPU:     Ты здесь?' 'USER:     Пока.' 'CPU:     До свидания.'; do
    grep -qxF "$line" <<<"$log" || fail "the log lacks '$line': $log"
done
tmux -L "$socket" kill-server

# ---- Ctrl+C: no log ----
start interrupt
type_line "привет"
expect_line "Здравствуй!"
tmux -L "$socket" send-keys -t tty C-c
wait_for 10 "the session to end" ended interrupt || fail "Ctrl+C did not end the session"
[ "$(cat "$work/interrupt.code")" = 130 ] || fail "exit code $(cat "$work/interrupt.code") after Ctrl+C"
[ -s "$work/interrupt/Base/Log.Mardun" ] && fail "Ctrl+C wrote the log"

echo "tty interactive: all checks passed"
