#!/usr/bin/env bash
# Every cue the program asks for reaches the sound server: a private
# PulseAudio whose only sink writes what it plays, in real time, into a pipe
# that the test records while a cue is started 200 times in a row.
#  - The server must see 200 streams, one for each cue asked for.
#  - The recording must hold them: at least 195 cues are counted in it. The
#    sink plays in blocks of about 93 ms, and on a busy machine two streams
#    started late may begin in the same block, sound as one and be counted
#    once; a player that falls silent (as QSoundEffect did after a few
#    plays) is far below that.
#
# Usage: cue_e2e.sh CUE_PLAYER SOUND_FOLDER
set -uo pipefail
player=$(realpath "$1")
sounds=$(realpath "$2")
count=${CUE_COUNT:-200}
rate=22050

if ! command -v pulseaudio >/dev/null 2>&1 || ! command -v pactl >/dev/null 2>&1; then
    echo "SKIP: pulseaudio or pactl is not installed"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/sob-sound-XXXXXX")
pa_pid=
rec_pid=
events_pid=
cleanup() {
    [ -n "$events_pid" ] && kill "$events_pid" 2>/dev/null
    [ -n "$rec_pid" ] && kill "$rec_pid" 2>/dev/null
    [ -n "$pa_pid" ] && kill "$pa_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -f "$work/pa.log" ] && tail -n 20 "$work/pa.log"
    [ -n "${SOUND_KEEP:-}" ] && cp "$work/cues.raw" "$SOUND_KEEP"
    exit 1
}

export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home"
mkdir -m 700 -p "$XDG_RUNTIME_DIR" && mkdir -p "$HOME"
unset PULSE_SERVER SOBESEDNIK_NO_SOUND
mkfifo "$work/cues.pipe"
cat "$work/cues.pipe" >"$work/cues.raw" &
rec_pid=$!
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-pipe-sink sink_name=cues file=$work/cues.pipe format=s16le rate=$rate channels=1 use_system_clock_for_timing=yes" \
    -L "module-native-protocol-unix" --log-target="file:$work/pa.log" >/dev/null 2>&1 &
pa_pid=$!
deadline=$((SECONDS + 15))
until pactl info >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && fail "the sound server did not start"
    sleep 0.1
done
pactl set-default-sink cues || fail "no recording sink"
pactl subscribe >"$work/events" 2>&1 &
events_pid=$!

# KeyBoard.wav sounds 40 ms. The server starts each stream a little late,
# by up to a tenth of a second or so, so cues started every 200 ms never
# run into each other in the recording.
(cd "$sounds/.." && "$player" play 'Sound\KeyBoard.wav' "$count" 200) || fail "the player failed"
# The player waits for the last cue to sound out before it ends.
sleep 0.5
kill "$events_pid" 2>/dev/null
wait "$events_pid" 2>/dev/null
events_pid=
kill "$pa_pid"
wait "$pa_pid" 2>/dev/null
pa_pid=
wait "$rec_pid" 2>/dev/null
rec_pid=

streams=$(grep -c "'new' on sink-input" "$work/events")
heard=$("$player" count "$work/cues.raw" $rate)
echo "sound: $count cues started, $streams streams at the server, $heard cues heard at the sink"
[ "$streams" = "$count" ] || fail "$count cues started, $streams reached the sound server"
[ "$heard" -ge $((count - count / 40)) ] || fail "$count cues started, only $heard heard at the sink"
echo "sound: all checks passed"
