#!/bin/sh
# Plays in a real terminal under tmux: start, press through the consent question into the
# menu, quit, and check the terminal came back. Skips (77) where tmux is missing.
longshot="$1"
profile="$2"
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed"; exit 77; }
session="longshot-test-$$"
rm -f "$profile" "$profile-wal" "$profile-shm"
tmux new-session -d -s "$session" -x 100 -y 40 "TERM=xterm-256color '$longshot' --terminal --profile '$profile'; echo LONGSHOT-EXITED \$?; sleep 30" || exit 1
trap 'tmux kill-session -t "$session" 2>/dev/null' EXIT
screen() { tmux capture-pane -p -t "$session"; }
wait_for() {
  i=0
  while [ $i -lt 40 ]; do
    screen | grep -q "$1" && return 0
    sleep 0.25
    i=$((i + 1))
  done
  echo "never saw: $1"; screen; exit 1
}
wait_for "Relevant ads"
screen
tmux send-keys -t "$session" Enter     # the first control has the focus: relevant ads
wait_for "Characters"
echo "----- the menu -----"
screen
tmux send-keys -t "$session" F10
wait_for "LONGSHOT-EXITED 0"
echo "----- after quitting -----"
screen
