#!/bin/sh
# A profile write that fails while the window plays ends the game with the store's message
# and exit code 3. The player is a returning one who last chose a story: the menu the window
# opens clears that choice, and a file-size limit fails the write.
#   failed_write_window.sh LONGSHOT PROFILE
longshot="$1"
profile="$2"
rm -f "$profile" "$profile-wal" "$profile-shm"
printf 'await "Relevant ads" 10\nclick "Relevant ads"\nawait Characters 10\nclick Characters\nawait Back 15\nclick Back\nawait Weapons 5\nclick Weapons\nawait Back 15\nclick Back\nawait Play 5\nclick Play\nclick Story\nexpect pref Map 1\nquit\n' >"$profile.script"
"$longshot" --headless "$profile.script" --profile "$profile" >/dev/null || { echo "the returning player was not made"; exit 1; }
# 4 KiB: the profile opens, but its log cannot take a page.
(ulimit -f 8 && exec timeout 60 "$longshot" --window --profile "$profile") >/dev/null 2>"$profile.err"
code=$?
[ "$code" -eq 3 ] || { echo "the window play ended with $code, not 3:"; cat "$profile.err"; exit 1; }
grep -q '^longshot: cannot keep the profile .*setting "Map" failed' "$profile.err" || { echo "no message for the failed write:"; cat "$profile.err"; exit 1; }
