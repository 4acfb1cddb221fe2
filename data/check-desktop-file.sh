#!/usr/bin/env bash
# desktop-file-validate exits 0 when it only has hints; a clean desktop file draws no remark at all.
set -uo pipefail
out=$(desktop-file-validate "$1" 2>&1)
status=$?
[ -n "$out" ] && printf '%s\n' "$out"
[ "$status" -eq 0 ] && [ -z "$out" ]
