#!/usr/bin/env bash
# Checks scripts/run as a user meets it:
#  1. a configure that fails (here: a compiler that does not exist) leaves
#     a build folder with a cache and no build system, and says so;
#  2. the next scripts/run configures afresh and builds;
#  3. scripts/run starts the program under Xvfb with a temporary HOME: the
#     window appears and the data folder is filled from data/;
#  4. a second start keeps the data folder as the first start left it.
#
# Usage: run_script_test.sh
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../.." && pwd)
export LC_ALL=C.UTF-8
work=$(mktemp -d "${TMPDIR:-/tmp}/sob-run-XXXXXX")
export SOB_RUN_BUILD="$work/build"
xvfb_pid=
program_pid=
failed=0

cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    if [ "$failed" = 0 ]; then rm -rf "$work"; else echo "work folder kept: $work"; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failed=1
    for log in "$work"/*.out; do
        [ -f "$log" ] && { echo "--- $log"; tail -n 30 "$log"; }
    done
    exit 1
}

# ---- 1. a failed configure ----
CXX=/nonexistent/c++ "$source_root/scripts/run" --build-only >"$work/failed.out" 2>&1 &&
    fail "scripts/run succeeded with a compiler that does not exist"
grep -q "configuring the build failed" "$work/failed.out" || fail "no clear message for the failed configure"
[ -f "$SOB_RUN_BUILD/CMakeCache.txt" ] || fail "the failed configure left no cache (the case to recover from)"
[ ! -f "$SOB_RUN_BUILD/Makefile" ] || fail "the failed configure left a build system"
echo "run script: a failed configure is reported"

# ---- 2. the next run recovers ----
"$source_root/scripts/run" --build-only >"$work/recovered.out" 2>&1 || fail "scripts/run did not recover from the failed configure"
grep -q "configuring afresh" "$work/recovered.out" || fail "the recovery was not announced"
grep -q "building (first time" "$work/recovered.out" || fail "the first build was not announced"
grep -q "Linking CXX executable sobesednik" "$work/recovered.out" || fail "the build's progress was not shown"
[ -x "$SOB_RUN_BUILD/src/app/sobesednik" ] || fail "no program after the recovery"
echo "run script: the next run configured afresh and built"

# ---- 3. the program starts in a filled data folder ----
if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
    fail "Xvfb and xdotool are needed to start the program"
fi
# shellcheck source=../../scripts/lib/xvfb.sh
source "$source_root/scripts/lib/xvfb.sh"
start_xvfb 1024x768x24 "$work/xvfb.log" || fail "no X server could be started"
xvfb_pid=$XVFB_PID
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_DATA_HOME
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
data="$HOME/.local/share/sobesednik"

start_and_leave() {  # log name
    (cd "$work" && SOBESEDNIK_REPORT_READY=1 exec "$source_root/scripts/run" >"$work/$1.out" 2>&1) &
    program_pid=$!
    local deadline=$((SECONDS + 30))
    until grep -q "window shown" "$work/$1.out" 2>/dev/null; do
        [ $SECONDS -ge $deadline ] && fail "the window did not appear ($1)"
        kill -0 "$program_pid" 2>/dev/null || fail "scripts/run ended before the window appeared ($1)"
        sleep 0.05
    done
    local window
    window=$(xdotool search --name "Мардун" | head -n1)
    [ -n "$window" ] || fail "main window not found ($1)"
    xdotool windowfocus --sync "$window"
    xdotool key --delay 150 alt+Cyrillic_es Cyrillic_yeru
    deadline=$((SECONDS + 15))
    while kill -0 "$program_pid" 2>/dev/null; do
        [ $SECONDS -ge $deadline ] && fail "the program did not end ($1)"
        sleep 0.05
    done
    wait "$program_pid" || fail "the program ended with an error ($1)"
    program_pid=
}

start_and_leave first
grep -q "phrase base placed in $data/Base" "$work/first.out" || fail "the first start did not place the phrase base"
for file in Base/Words.Dat Base/Log.Mardun Sound/Close.wav ReadMe.Txt; do
    cmp -s "$source_root/data/$file" "$data/$file" || [ "$file" = Base/Log.Mardun ] ||
        fail "$file in the data folder differs from data/"
done
[ -s "$data/Base/Log.Mardun" ] || fail "the exit through the menu wrote no log"
echo "run script: the program started in a filled data folder"

# ---- 4. a second start keeps the data folder ----
log_before=$(md5sum <"$data/Base/Log.Mardun")
echo "extra" >>"$data/ReadMe.Txt"
start_and_leave second
grep -q "phrase base placed" "$work/second.out" && fail "the second start placed the phrase base again"
grep -q "Building CXX" "$work/second.out" && fail "the second start rebuilt the program"
[ "$(tail -n1 "$data/ReadMe.Txt")" = extra ] || fail "the second start overwrote ReadMe.Txt"
[ "$(md5sum <"$data/Base/Log.Mardun")" != "$log_before" ] || fail "the second exit wrote no log"
echo "run script: all checks passed"
