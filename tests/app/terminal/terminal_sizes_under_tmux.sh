#!/bin/sh
# Resizes a real terminal under tmux through a handful of sizes, down to one cell, while the
# menu, a mission and a full-screen ad are on screen: the game keeps running at each and
# quits cleanly after. Skips (77) where tmux is missing.
longshot="$1"
profile="$2"
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed"; exit 77; }
# A tmux server of this test's own: another test closing the last session of a shared
# server would take the server down under this one.
tmux() { command tmux -L "longshot-$$" "$@"; }
session="longshot-sizes-$$"
trap 'tmux kill-server 2>/dev/null' EXIT
# A session that stays while the game's own ones come and go, so the server never empties.
tmux new-session -d -s keep "sleep 3600" || exit 1
screen() { tmux capture-pane -p -t "$session"; }
fail() { echo "FAILED: $1"; screen; exit 1; }
wait_for() {
  i=0
  while [ $i -lt 60 ]; do
    screen | grep -q -- "$1" && return 0
    sleep 0.25
    i=$((i + 1))
  done
  fail "never saw: $1"
}
keys() { tmux send-keys -t "$session" "$@"; sleep 0.3; }
sweep() {
  for size in 1x1 2x1 3x2 4x3 7x4 20x6 40x12 200x60 80x24; do
    tmux resize-window -t "$session" -x "${size%x*}" -y "${size#*x}" 2>/dev/null
    sleep 0.3
    screen | grep -q "LONGSHOT-EXITED" && fail "the game ended at $size on $1"
  done
  echo "----- $1 after the sizes -----"; screen
}

rm -f "$profile" "$profile-wal" "$profile-shm"
"$longshot" --headless - --profile "$profile" >/dev/null <<'SCRIPT' || fail "the headless start did not run"
await "Relevant ads" 1
click "Relevant ads"
await Characters 10
click Characters
await Back 15
click Back
await Weapons 5
click Weapons
await Back 15
click Back
await Play 5
quit
SCRIPT
tmux new-session -d -s "$session" -x 80 -y 24 \
  "TERM=xterm-256color '$longshot' --terminal --profile '$profile'; echo LONGSHOT-EXITED \$?; sleep 30" || exit 1
wait_for "One shot"
sweep "the menu"
wait_for "One shot"
keys Enter
wait_for "Story"
keys Enter
wait_for "Mission 1"
keys Down Down Enter
wait_for "Start \]"
keys Enter
wait_for "Iron Coast"
wait_for "Play \]"
keys Enter
wait_for "Bearing"
sweep "a mission"
keys p                            # pausing shows an interstitial
wait_for "ADVERTISEMENT"
sweep "an ad"
wait_for "ADVERTISEMENT"
keys c
keys F10
wait_for "LONGSHOT-EXITED 0"
