#!/bin/sh
# A player name made of terminal commands (set the window title, ring the bell, clear the
# screen, turn the text red), typed in the name dialog, then the game played in a real
# terminal under tmux: the commands must not reach the terminal.
#   hostile_name_terminal.sh LONGSHOT PROFILE
# Skips (77) where tmux is missing.
longshot="$1"
profile="$2"
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed"; exit 77; }
# A tmux server of this test's own: another test closing the last session of a shared
# server would take the server down under this one.
tmux() { command tmux -L "longshot-$$" "$@"; }
rm -f "$profile" "$profile-wal" "$profile-shm"
script="$profile.script"
# Within the name field's 24 characters, so that it is stored whole.
name=$(printf '\033]0;own\007\033[2J\033[31mEvil\302\233m')
printf 'await "Relevant ads" 10\nclick "Relevant ads"\nawait Characters 10\nclick Characters\nawait Back 15\nclick Back\nawait Weapons 5\nclick Weapons\nawait Back 15\nclick Back\nawait Name 10\nclick Name\nawait OK 10\ntype Name "%s"\nclick OK\nexpect pref PlayerName "%s"\nquit\n' \
  "$name" "$name" >"$script"
"$longshot" --headless "$script" --profile "$profile" >/dev/null || { echo "the name was not stored"; exit 1; }

session="longshot-hostile-$$"
tmux new-session -d -s "$session" -x 100 -y 40 "TERM=xterm-256color '$longshot' --terminal --profile '$profile'; echo LONGSHOT-EXITED \$?; sleep 30" || exit 1
trap 'tmux kill-server 2>/dev/null' EXIT
tmux select-pane -t "$session" -T "before"
screen() { tmux capture-pane -p -t "$session"; }
i=0
until screen | grep -q "Characters"; do
  i=$((i + 1))
  [ $i -gt 40 ] && { echo "never saw the menu"; screen; exit 1; }
  sleep 0.25
done
sleep 0.5
echo "----- the menu with the hostile name -----"
screen
failed=0
title=$(tmux display -p -t "$session" '#{pane_title}')
[ "$title" = "before" ] || { echo "the name set the terminal's title to: $title"; failed=1; }
[ "$(tmux display -p -t "$session" '#{window_bell_flag}')" = "0" ] || { echo "the name rang the bell"; failed=1; }
screen | grep -q "Evil" || { echo "the name is not shown"; failed=1; }
# No cell is drawn red: the colour command was shown as text, not obeyed.
tmux capture-pane -p -e -t "$session" | grep -q "$(printf '\033\\[31m')" && { echo "the name turned the text red"; failed=1; }
tmux send-keys -t "$session" F10
i=0
until screen | grep -q "LONGSHOT-EXITED 0"; do
  i=$((i + 1))
  [ $i -gt 40 ] && { echo "the game did not quit cleanly"; screen; exit 1; }
  sleep 0.25
done
exit $failed
