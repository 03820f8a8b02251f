#!/bin/sh
# Plays in a real terminal under tmux, at the size given (default 80x24): the consent
# question and the menu on a fresh profile, then, on a profile past the menu tutorial, a
# mission aimed and fired with the keys, the pause menu, and quitting with the terminal
# restored. Skips (77) where tmux is missing.
longshot="$1"
profile="$2"
columns="${3:-80}"
rows="${4:-24}"
where="at ${columns}x${rows}"
. "$(dirname "$0")/../../support/tmux_play.sh"

# A fresh profile: the consent question, focus on its first answer.
rm -f "$profile" "$profile-wal" "$profile-shm"
play
wait_for "Relevant ads"
echo "----- consent at ${columns}x${rows} -----"; screen
keys Enter
wait_for "Characters"
# The tutorial points at Characters: the focus is there, not on the top bar's Energy.
focused "Characters" "focus is not on the tutorial's Characters"
lacks "ad loaded"        # log lines stay in the log
wait_for "Enter press"   # the help bar shows controls
quit

# Past the tutorial and the first two missions (played headless), into the menu.
rm -f "$profile" "$profile-wal" "$profile-shm"
{
  tutorial_lines
  first_mission_lines
  cat <<'SCRIPT'
await Next 5
click Next
wait 1
ad close
await Play 10
click Play
kill all
wait 6
await No 5
click No
quit
SCRIPT
} | "$longshot" --headless - --profile "$profile" >/dev/null || fail "the headless start did not run"
play
wait_for "One shot"
focused "Play" "focus is not on Play"
# Rate us opens an address outside the game: the screen says so.
keys Down Down Down Down Down Down
focused "Rate us" "six presses down do not reach Rate us"
keys Enter
wait_for "Opened: "
echo "----- the menu at ${columns}x${rows} -----"; screen
keys Escape
# The name dialog: focus on its field once it shows, letters typed go straight in, and when
# it closes the focus is back on Name.
keys Up
focused "Name" "one press up from Rate us does not reach Name"
keys Enter
wait_for "Name: \["
keys B o b
wait_for "Name: \[Bob_\]"
keys Enter Down Enter           # keep the name, then OK
wait_for "One shot"
focused "Name" "the focus did not return to Name"
wait_for "^Bob"
keys Up Up Up Up Up Enter       # Play
story_one_briefing
wait_for "boat leaves"
# The briefing wraps at words.
if [ "$columns" -lt 100 ]; then screen | grep -q "^both before the boat leaves" || fail "the briefing does not wrap at a word"; fi
keys Enter                      # Play
wait_for "Bearing"
echo "----- the mission at ${columns}x${rows} -----"; screen
wait_for "Map: 1 column = [0-9]* m, 1 row = [0-9]* m"
wait_for "\^>v< you  USAL guard  B barrel  \* mine  k key  H hostage"
wait_for "Pitch 0 deg   guard [0-9]* is [0-9.]* deg \(above\|below\)"   # how far to pitch
wait_for "spread [0-9.]* deg"
wait_for "Aim at: "
wait_for "r reload"
lacks "Weapon: "                 # the weapon is in the heads-up line once
# Nine presses left: the bearing reads 351, the pitch still 0.
keys Left Left Left Left Left Left Left Left Left
wait_for "Bearing 351 deg   Pitch 0 deg"
keys r t t                       # reload, not aim: the pitch moves, the bearing does not
wait_for "Bearing 351 deg   Pitch 2 deg"
keys PageDown PageDown g
wait_for "Pitch -1 deg"
keys t
keys z z z z z z z               # seven steps of x1.25 make x4.8: the aim step is 1/4.8^1.5 of a degree
wait_for "Zoom x4.8"
keys Right Right
wait_for "Bearing 351.19 "                 # "deg" is left out where the line would not fit
keys x x x x x x x
# Fire along the line: the screen says what the shot did.
keys Right Right Right Right Right Right Right Right Right Right Right Right Right Right
keys Space
wait_for "Shot: "
echo "----- after a shot at ${columns}x${rows} -----"; screen
# Paused: the arrows move the pause menu's focus, never the aim.
keys p
if appears "ADVERTISEMENT" 1; then
  echo "----- the pause's ad at ${columns}x${rows} -----"; screen
  keys c                         # the pause may show an interstitial first
fi
wait_for "Paused"
bearing=$(screen | grep -o "Bearing [0-9.]* " | head -1)
keys Left Left Right
echo "----- paused at ${columns}x${rows} -----"; screen
keys p
wait_for "Space fire"
[ -z "$bearing" ] || screen | grep -q "$bearing" || fail "the arrows aimed behind the pause menu"
quit
echo "----- after quitting at ${columns}x${rows} -----"; screen

# Mission 3 opens with a cut-scene that may be skipped after a few seconds: the screen says so.
play
wait_for "One shot"
keys Enter                      # Play
wait_for "Story"
keys Enter
wait_for "Mission 3"
keys Down Down Down Down Enter  # Mission 3
wait_for "Start \]"
keys Enter
wait_for "Cut-scene playing"
wait_for "\[ Skip and start \]"
wait_for "Skip and start goes straight to the mission"
echo "----- a cut-scene at ${columns}x${rows} -----"; screen
keys Enter
wait_for "Bearing"
quit
