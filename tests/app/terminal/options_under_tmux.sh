#!/bin/sh
# The options panel in a real terminal under tmux: the access choices made with the keys are
# kept for the next launch, and a guard's shot is told in words with its way while sound
# captions are on, and not at all once they are off. Skips (77) where tmux is missing.
longshot="$1"
profile="$2"
columns=120
rows=40
where="in the options"
. "$(dirname "$0")/../../support/tmux_play.sh"

esc=$(printf '\033')
# tab_to TEXT: Tab until the focused control (reverse video) shows TEXT.
focus_shows() { coloured | grep -q "$esc\[7m[^$esc]*$1"; }
tab_to() {
  tries=40
  until focus_shows "$1"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "Tab never reached $1"
    keys Tab
    sleep 0.2
  done
}
# From the menu's Play: story one's first mission, briefed and started, and a shot fired
# to wake its guards.
first_mission() {
  focused "Play" "focus is not on Play"
  keys Enter
  story_one_briefing
  wait_for "boat leaves"
  keys Enter
  wait_for "Bearing"
  keys Space
}

returning_player

play
wait_for "Options"
tab_to "Options"
keys Enter
wait_for "Access"
wait_for "\[x\] Sound captions"
tab_to "Colour-blind palette"
keys Enter
wait_for "\[x\] Colour-blind palette"
echo "----- the options -----"; screen
quit

# The next launch: the palette is kept, captions are on, and the guards' fire is heard.
play
first_mission
wait_for "Heard: shot, ahead" 30
echo "----- a mission with captions -----"; screen
quit

play
wait_for "Options"
tab_to "Options"
keys Enter
wait_for "\[x\] Colour-blind palette"
tab_to "Sound captions"
keys Enter
wait_for "\[ \] Sound captions"
quit

# Captions off: the fire still shows where it came from, and no sound is written out.
play
first_mission
wait_for "Under fire from bearing" 30
sleep 2
lacks "Heard:"
quit
