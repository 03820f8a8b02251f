#!/bin/sh
# A player name made of terminal commands (set the window title, ring the bell, clear the
# screen, turn the text red), typed in the name dialog, then the game played in a real
# terminal under tmux: the commands must not reach the terminal.
#   hostile_name_terminal.sh LONGSHOT PROFILE
# Skips (77) where tmux is missing.
longshot="$1"
profile="$2"
columns=100
rows=40
. "$(dirname "$0")/../support/tmux_play.sh"
rm -f "$profile" "$profile-wal" "$profile-shm"
script="$profile.script"
# Within the name field's 24 characters, so that it is stored whole.
name=$(printf '\033]0;own\007\033[2J\033[31mEvil\302\233m')
printf 'await "Relevant ads" 10\nclick "Relevant ads"\nawait Characters 10\nclick Characters\nawait Back 15\nclick Back\nawait Weapons 5\nclick Weapons\nawait Back 15\nclick Back\nawait Name 10\nclick Name\nawait OK 10\ntype Name "%s"\nclick OK\nexpect pref PlayerName "%s"\nquit\n' \
  "$name" "$name" >"$script"
"$longshot" --headless "$script" --profile "$profile" >/dev/null || { echo "the name was not stored"; exit 1; }

play
tmux select-pane -t "$session" -T "before"
wait_for "Characters" 10
wait_for "Evil"  # the name is drawn: what it would do to the terminal is done by now
echo "----- the menu with the hostile name -----"
screen
failed=0
title=$(tmux display -p -t "$session" '#{pane_title}')
[ "$title" = "before" ] || { echo "the name set the terminal's title to: $title"; failed=1; }
[ "$(tmux display -p -t "$session" '#{window_bell_flag}')" = "0" ] || { echo "the name rang the bell"; failed=1; }
# No cell is drawn red: the colour command was shown as text, not obeyed.
tmux capture-pane -p -e -t "$session" | grep -q "$(printf '\033\\[31m')" && { echo "the name turned the text red"; failed=1; }
quit
exit $failed
