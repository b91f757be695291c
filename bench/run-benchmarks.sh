#!/bin/sh
# Runs each benchmark program given, then prints every `name: value` figure they reported.
set -u
figures=$(mktemp)
status=0
for program in "$@"; do
    echo "== $(basename "$program")"
    "$program" | tee -a "$figures" || status=1
done
echo
echo "== figures"
grep -E '^[a-z0-9_]+: ' "$figures" || true
rm -f "$figures"
exit $status
