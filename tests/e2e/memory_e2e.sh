#!/usr/bin/env bash
# Running out of memory while loading a list is a clear error naming the
# file, not "std::bad_alloc": a file of 64 MB of line breaks (which takes
# about twice its size to load) loaded with the address space limited to
# 100 MB, by the program's own list code (LIST_DUMP loads a list file as the
# program does).
#
# Usage: memory_e2e.sh LIST_DUMP
set -uo pipefail
dump=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/sob-memory-XXXXXX")
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/Base"
head -c $((64 << 20)) /dev/zero | tr '\0' '\n' >"$work/Base/W2.Dat"
out=$(cd "$work" && ulimit -v 100000 && "$dump" 'Base\W2.Dat' 2>&1 >/dev/null)
code=$?
echo "$out"
[ "$code" = 1 ] || { echo "FAIL: the load ended with code $code"; exit 1; }
[ "$out" = 'sob_list_dump: Not enough memory to load Base\W2.Dat' ] ||
    { echo "FAIL: not the out-of-memory message"; exit 1; }
echo "memory: all checks passed"
