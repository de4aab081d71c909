#!/usr/bin/env bash
# Peak memory of the real program under Xvfb: once on the delivered phrase
# base (the baseline) and once on a generated base of LINES keyword lines
# (RTF, as the program saves it), each time started, given two turns (one
# learning) and left; prints both peaks and the difference as a multiple of
# the keyword file's size.
#
# Usage: bench/window_memory.sh [LINES]   (default 100000)
# Needs the build of scripts/run and build/bench's sob_write_base:
#   scripts/run --build-only
#   cmake -S . -B build/bench -DSOB_BUILD_BENCH=ON -DSOB_BUILD_QT=OFF -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/bench --target sob_write_base
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lines=${1:-100000}
program=$root/build/run/src/app/sobesednik
writer=$root/build/bench/bench/sob_write_base
for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "$tool is needed" >&2; exit 1; }
done
[ -x "$program" ] && [ -x "$writer" ] || { echo "build the program and sob_write_base first (see the header)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/sob-memory-XXXXXX")
xvfb_pid=
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$root/scripts/lib/xvfb.sh"
start_xvfb || { echo "no X server could be started" >&2; exit 1; }
xvfb_pid=$XVFB_PID
export XDG_RUNTIME_DIR="$work/runtime" SOBESEDNIK_NO_SOUND=1 SOBESEDNIK_REPORT_READY=1
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

# peak FOLDER: starts the program there, talks, leaves; prints VmHWM in kB.
peak() {
    local folder=$1 window hwm
    (cd "$folder" && exec "$program" 2>"$work/err") &
    pid=$!
    until grep -q "window shown" "$work/err" 2>/dev/null; do sleep 0.1; done
    sleep 3  # the start-up ticks load and count the base
    window=$(xdotool search --name "Мардун" | head -n1)
    xdotool windowfocus --sync "$window"
    xdotool type --delay 30 "privet kak dela" && xdotool key Return
    sleep 2
    xdotool type --delay 30 "zzqx yyy wwq" && xdotool key Return
    sleep 3
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    echo "$hwm"
}

mkdir -p "$work/small" "$work/large"
cp -R "$root/data/." "$work/small/"
cp -R "$root/data/Sound" "$root/data/ReadMe.Txt" "$work/large/"
"$writer" "$work/large" "$lines"
: >"$work/large/Base/Log.Mardun"
size=$(stat -c %s "$work/large/Base/Words.Dat")
base=$(peak "$work/small")
large=$(peak "$work/large")
awk -v b="$base" -v l="$large" -v s="$size" -v n="$lines" 'BEGIN {
    printf "baseline (delivered base): %.1f MB\n", b / 1024
    printf "%d-line base (Words.Dat %.1f MB): %.1f MB, %.2f x the file in all, %.2f x above the baseline\n",
        n, s / 1048576, l / 1024, l * 1024 / s, (l - b) * 1024 / s
}'
