#!/usr/bin/env bash
# A full pass of one trace tool checked against its committed per-frame hashes,
# for builds whose tools run under another program (the browser build's under
# node). Usage: check-golden.sh HASHES_FILE TOOL [LAUNCHER ARGS...]
# Prints the first lines that differ and exits 1 when the trace is not the same.
set -euo pipefail
golden=$1
shift
keys="$(cd "$(dirname "$0")" && pwd)/golden/full-pass.keys"
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT

"$@" --keys "$keys" >"$trace"
if ! cmp -s "$golden" "$trace"; then
    echo "the trace differs from $golden (first differences, - golden, + this build):" >&2
    diff -u "$golden" "$trace" | sed -n '3,12p' >&2
    exit 1
fi
echo "$(wc -l <"$trace") frames as in $(basename "$golden")"
