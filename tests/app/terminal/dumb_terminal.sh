#!/bin/sh
# A terminal that cannot move its cursor is refused with a message saying so and exit code 2,
# before anything is drawn on it.
longshot="$1"
profile="$2"
rm -f "$profile" "$profile-wal" "$profile-shm"
out=$(TERM=dumb "$longshot" --terminal --profile "$profile" </dev/null 2>&1)
code=$?
[ "$code" -eq 2 ] || { echo "TERM=dumb: exit code $code, not 2; it printed: $out"; exit 1; }
echo "$out" | grep -q "TERM=dumb) cannot move its cursor" || { echo "TERM=dumb: no reason given: $out"; exit 1; }
echo "$out" | grep -q -- "--headless" || { echo "TERM=dumb: no way on offered: $out"; exit 1; }
echo "refused: $out"
