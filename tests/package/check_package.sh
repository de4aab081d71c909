#!/usr/bin/env bash
# Checks the Debian package without installing it into the system:
#  1. the desktop entry and the AppStream metadata pass their validators,
#     and lintian finds no error or warning;
#  2. the package is unpacked into a temporary root, and its sobesednik
#     command is started from there under Xvfb with a temporary HOME: the
#     window appears, the data folder is filled (a file the user already
#     had there is kept), a phrase is answered and learnt;
#  3. a second start keeps what was learnt and answers again;
#  4. sobesednik-tty answers a phrase on the same data folder.
#
# Usage: check_package.sh PACKAGE.deb LIST_DUMP
set -uo pipefail

deb=$(realpath "$1")
dump=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8
work=$(mktemp -d "${TMPDIR:-/tmp}/sob-package-XXXXXX")
xvfb_pid=
program_pid=
failed=0

cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    chmod -R u+w "$work/root" 2>/dev/null
    if [ "$failed" = 0 ]; then rm -rf "$work"; else echo "work folder kept: $work"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failed=1
    for log in "$work"/run*.err; do
        [ -f "$log" ] && { echo "--- $log"; cat "$log"; }
    done
    exit 1
}

# shellcheck source=../../scripts/lib/program_window.sh
source "$here/../../scripts/lib/program_window.sh"

# ---- 1. validators and lintian ----
root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb could not unpack $deb"
desktop=$(ls "$root"/usr/share/applications/*.desktop)
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate: $metainfo"
# The metadata names the desktop entry and the icon that the package holds.
id=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ "$id" = "$(basename "$desktop")" ] || fail "the metadata launches '$id', the package holds $(basename "$desktop")"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon $icon in the hicolor theme"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$root/usr/bin/${exec_line%% *}" ] || fail "the desktop entry starts '$exec_line', which the package lacks"
lintian_out=$(lintian --fail-on error,warning "$deb" 2>&1)
lintian_code=$?
echo "$lintian_out" | grep -v 'running with root privileges' || true
[ $lintian_code = 0 ] || fail "lintian found errors or warnings"
depends=$(dpkg-deb --field "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends does not come from the program's libraries: $depends"
grep -q 'qt6-qpa-plugins' <<<"$depends" || fail "Depends lacks Qt's platform plugins: $depends"
echo "package: validators and lintian passed; Depends: $depends"

if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
    echo "FAIL: Xvfb and xdotool are needed to start the unpacked package"
    failed=1
    exit 1
fi

# ---- an X server, a home of its own ----
# shellcheck source=../../scripts/lib/xvfb.sh
source "$here/../../scripts/lib/xvfb.sh"
# shellcheck source=../../scripts/lib/russian_keys.sh
source "$here/../../scripts/lib/russian_keys.sh"
start_xvfb 1024x768x24 "$work/xvfb.log" || fail "no X server could be started"
xvfb_pid=$XVFB_PID
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_DATA_HOME SOBESEDNIK_PROGRAM SOBESEDNIK_SHARE
export HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
data="$HOME/.local/share/sobesednik"

# A history text of the user's own, there before the first start.
mkdir -p "$data"
echo "my own notes" >"$data/ReadMe.Txt"
# The installed tree is read-only for its users.
chmod -R a-w "$root"

run=0
start_program() {
    run=$((run + 1))
    (cd "$work" && SOBESEDNIK_REPORT_READY=1 exec "$root/usr/bin/sobesednik" 2>"$work/run$run.err") &
    program_pid=$!
}
main_window() { focus_main_window "$work/run$run.err"; }
exit_program() {
    xdotool key --delay 150 alt+Cyrillic_es Cyrillic_yeru
    local deadline=$((SECONDS + 15))
    while kill -0 "$program_pid" 2>/dev/null; do
        [ $SECONDS -ge $deadline ] && fail "the program did not end"
        sleep 0.05
    done
    wait "$program_pid"
    local code=$?
    program_pid=
    [ "$code" = 0 ] || fail "the program ended with code $code"
}
dump_list() { (cd "$data" && "$dump" "$1"); }
log_lines() { dump_list 'Base\Log.Mardun' | grep -c -xF "$1"; }
# The line that answered the phrase: the log line right after it.
answer_to() { dump_list 'Base\Log.Mardun' | grep -A1 -xF "USER:     $1" | sed -n 2p; }

use_russian_layout

# ---- 2. first start: the data folder is filled, a phrase answered ----
start_program
main_window
grep -q "phrase base placed in $data/Base" "$work/run$run.err" || fail "the first start did not say where the base went"
for file in Base/Words.Dat Base/W1.Dat Base/W2.Dat Base/AI.dat Base/Log.Mardun Sound/KeyBoard.wav Sound/Close.wav; do
    [ -f "$data/$file" ] || fail "the data folder lacks $file"
    [ -w "$data/$file" ] || fail "$file in the data folder is not writable"
done
[ "$(cat "$data/ReadMe.Txt")" = "my own notes" ] || fail "the user's own ReadMe.Txt was overwritten"
cmp -s "$data/Base/Words.Dat" "$root/usr/share/sobesednik/Base/Words.Dat" || fail "Words.Dat is not the delivered one"
# The first turn of a run learns nothing; the second, a phrase that no key
# answers, is learnt as a new key.
type_russian "привет" Return
type_russian "кюрщц бжъ" Return
wait_for 15 "the learnt key" bash -c "cd '$data' && '$dump' 'Base\\Words.Dat' | grep -qxF 'КЮРЩЦ БЖЪ.^'"
exit_program
[ "$(log_lines 'USER:     Кюрщц бжъ.')" = 1 ] || fail "the phrase is not in the log"
[[ "$(answer_to 'Кюрщц бжъ.')" =~ ^CPU:\ {5}[^\ ] ]] || fail "the phrase got no answer"
learnt=$(cat "$data/Base/Words.Dat" | md5sum)
echo "package: first start filled $data, answered and learnt"

# ---- 3. second start: what was learnt stays ----
start_program
main_window
grep -q "phrase base placed" "$work/run$run.err" && fail "the second start placed the phrase base again"
[ "$(md5sum <"$data/Base/Words.Dat")" = "$learnt" ] || fail "the second start changed Words.Dat"
type_russian "привет" Return
type_russian "кюрщц бжъ" Return
exit_program
dump_list 'Base\Words.Dat' | grep -qxF 'КЮРЩЦ БЖЪ.^' || fail "the learnt key is gone after the second start"
[ "$(log_lines 'USER:     Кюрщц бжъ.')" = 2 ] || fail "the log does not hold both conversations"
[ "$(dump_list 'Base\Words.Dat' | grep -cxF 'КЮРЩЦ БЖЪ.^')" = 1 ] || fail "the key was learnt twice"
echo "package: second start kept what was learnt"

# ---- 4. the terminal program, on the data folder the window program filled ----
[ -f "$root/usr/share/man/man1/sobesednik-tty.1.gz" ] || fail "the package lacks the manual page of sobesednik-tty"
reply=$(printf 'кюрщц бжъ\n' | "$root/usr/bin/sobesednik-tty" --dir "$data" 2>"$work/tty.err") ||
    fail "sobesednik-tty failed: $(cat "$work/tty.err")"
[ -n "$reply" ] && [ "$(wc -l <<<"$reply")" = 1 ] || fail "sobesednik-tty did not give one reply: '$reply'"
echo "package: sobesednik-tty answered on the same phrase base"
echo "package: all checks passed"
