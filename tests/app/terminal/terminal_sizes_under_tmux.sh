#!/bin/sh
# Resizes a real terminal under tmux through a handful of sizes, down to one cell, while the
# menu, a mission and a full-screen ad are on screen: the game keeps running at each and
# quits cleanly after. Skips (77) where tmux is missing.
longshot="$1"
profile="$2"
. "$(dirname "$0")/../../support/tmux_play.sh"

# Holds each size a moment, as a player dragging the window corner would, and checks the game
# is still running.
sweep() {
  for size in 1x1 2x1 3x2 4x3 7x4 20x6 40x12 200x60 80x24; do
    tmux resize-window -t "$session" -x "${size%x*}" -y "${size#*x}" 2>/dev/null
    sleep 0.3
    screen | grep -q "LONGSHOT-EXITED" && fail "the game ended at $size on $1"
  done
  echo "----- $1 after the sizes -----"; screen
}

returning_player
play
wait_for "One shot"
sweep "the menu"
wait_for "One shot"
keys Enter
story_one_briefing
wait_for "Play \]"
keys Enter
wait_for "Bearing"
sweep "a mission"
keys p                            # pausing shows an interstitial
wait_for "ADVERTISEMENT"
sweep "an ad"
wait_for "ADVERTISEMENT"
keys c
gone "ADVERTISEMENT"
quit
