#!/usr/bin/env bash
# sobesednik-tty without a terminal: each input line one turn, each reply one
# output line, on a small base whose replies are known; the exit codes, the
# error message of a missing file, the log written only with --log.
#
# Usage: batch_test.sh SOBESEDNIK_TTY LIST_DUMP
set -uo pipefail
program=$(realpath "$1")
dump=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8
work=$(mktemp -d "${TMPDIR:-/tmp}/sob-tty-batch-XXXXXX")
trap 'rm -rf "$work"' EXIT
# shellcheck source=fixture.sh
source "$here/fixture.sh"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# expect NAME EXPECTED ACTUAL
expect() {
    [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

# ---- a conversation: every stage of the reply selection and the learning ----
make_base "$work/a"
# Each generic list has one entry until the turn that draws from it has
# learnt, so every reply is known.
input=$'привет\nпривет\nкак дела\n\nзнаки ; не берутся\nну ты дура\nну ☺ да\nчто нового?\r\nпока'
expected=$'Здравствуй!\nТы это уже говорил.\nОтлично.\n\n\nНе ругайся.\nПонятно.\nНе знаю.\nДо свидания.'
out=$(cd "$work/a" && "$program" <<<"$input" 2>"$work/a.err")
code=$?
expect "exit code" 0 "$code"
expect "replies" "$expected" "$out"
expect "error output" "" "$(cat "$work/a.err")"
# Learnt: the question became a key, the phrase with a character the code
# page lacks a generic reply with "?" in its place. No log without --log.
(cd "$work/a" && "$dump" 'Base\Words.Dat') | grep -qxF 'ЧТО НОВОГО?^' || fail "the question was not learnt as a key"
(cd "$work/a" && "$dump" 'Base\W2.Dat') | grep -qxF 'Ну ? да.' || fail "the phrase was not learnt with '?'"
[ -s "$work/a/Base/Log.Mardun" ] && fail "the log was written without --log"

# ---- --log and --dir: the dialogue record appended to the log ----
out=$(cd / && printf 'привет\nпока\n' | "$program" --dir "$work/a" --log)
expect "replies with --log" $'Здравствуй!\nДо свидания.' "$out"
log=$(cd "$work/a" && "$dump" 'Base\Log.Mardun')
grep -qxF 'USER:     Привет.' <<<"$log" || fail "the log lacks the phrase: $log"
grep -qxF 'CPU:     До свидания.' <<<"$log" || fail "the log lacks the reply: $log"

# ---- errors: the first one ends the session with code 1 ----
# name|file to remove|input|expected output|expected error
while IFS='|' read -r name missing input expected_out expected_err; do
    make_base "$work/$name"
    rm -f "$work/$name/$missing"
    out=$(cd "$work/$name" && printf '%b' "$input" | "$program" --log 2>"$work/err")
    code=$?
    expect "$name: exit code" 1 "$code"
    expect "$name: output" "$expected_out" "$out"
    expect "$name: error" "$expected_err" "$(cat "$work/err")"
done <<'CASES'
repeat list|Base/Povtor.Dat|привет\nпривет\n|Здравствуй!|sobesednik: Cannot open file Base\Povtor.Dat.
keyword file|Base/Words.Dat|привет\n||sobesednik: Cannot open file Base\Words.dat.
dialogue log|Base/Log.Mardun|привет\n|Здравствуй!|sobesednik: Cannot open file Base\Log.Mardun.
CASES

# ---- the command line ----
"$program" --help | grep -q -- '--dir DIR' || fail "--help does not tell of --dir"
"$program" --version | grep -qx 'sobesednik-tty [0-9.]*' || fail "--version: $("$program" --version)"
"$program" --dir "$work/none" </dev/null 2>"$work/err"
expect "missing folder: exit code" 1 $?
grep -q "^sobesednik: cannot work in the folder $work/none" "$work/err" || fail "missing folder: $(cat "$work/err")"
"$program" --bogus </dev/null 2>/dev/null
expect "unknown option: exit code" 2 $?

[ $failures = 0 ] || exit 1
echo "tty batch: all checks passed"
