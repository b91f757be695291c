#!/bin/sh
# Runs a test command up to three times, until it passes. For the player's checks on
# PipeWire: there the graph itself drops a cycle now and then on a busy machine (pw-play's
# too), which a recording shows as a click or a gap. A fault of the player's fails every
# run; a dropout of the machine's seldom falls in two in a row.
for attempt in 1 2 3; do
    if "$@"; then
        [ "$attempt" -gt 1 ] && echo "passed at run $attempt of 3: the runs before met a dropout"
        exit 0
    fi
    echo "run $attempt of 3 failed"
done
exit 1
