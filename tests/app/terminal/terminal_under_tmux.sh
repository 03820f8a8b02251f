#!/bin/sh
# Plays in a real terminal under tmux, at the size given (default 80x24): the consent
# question and the menu on a fresh profile, then, on a profile past the menu tutorial, a
# mission aimed and fired with the keys, the pause menu, and quitting with the terminal
# restored. Skips (77) where tmux is missing.
longshot="$1"
profile="$2"
columns="${3:-80}"
rows="${4:-24}"
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed"; exit 77; }
# A tmux server of this test's own: another test closing the last session of a shared
# server would take the server down under this one.
tmux() { command tmux -L "longshot-$$" "$@"; }
session="longshot-test-$$"
trap 'tmux kill-server 2>/dev/null' EXIT
# A session that stays while the game's own ones come and go, so the server never empties.
tmux new-session -d -s keep "sleep 3600" || exit 1
screen() { tmux capture-pane -p -t "$session"; }
coloured() { tmux capture-pane -p -e -t "$session"; }
fail() { echo "FAILED at ${columns}x${rows}: $1"; screen; exit 1; }
wait_for() {
  i=0
  while [ $i -lt 60 ]; do
    screen | grep -q -- "$1" && return 0
    sleep 0.25
    i=$((i + 1))
  done
  fail "never saw: $1"
}
# What a key changes shows within a few frames; a busy machine gets a few seconds.
shows() {
  i=0
  while [ $i -lt 20 ]; do
    screen | grep -q -- "$1" && return 0
    sleep 0.2
    i=$((i + 1))
  done
  fail "the screen lacks: $1"
}
# The focused control is drawn in reverse video; a busy machine gets a few seconds to show it.
focused() {
  i=0
  while [ $i -lt 20 ]; do
    coloured | grep -q "$(printf '\033')\[7m\[ $1 \]" && return 0
    sleep 0.2
    i=$((i + 1))
  done
  fail "$2"
}
lacks() { ! screen | grep -q -- "$1" || fail "the screen should not show: $1"; }
keys() { tmux send-keys -t "$session" "$@"; sleep 0.3; }
play() {
  tmux kill-session -t "$session" 2>/dev/null
  tmux new-session -d -s "$session" -x "$columns" -y "$rows" \
    "TERM=xterm-256color '$longshot' --terminal --profile '$profile'; echo LONGSHOT-EXITED \$?; sleep 30" || exit 1
}
quit() {
  keys F10
  wait_for "LONGSHOT-EXITED 0"
}

# A fresh profile: the consent question, focus on its first answer.
rm -f "$profile" "$profile-wal" "$profile-shm"
play
wait_for "Relevant ads"
echo "----- consent at ${columns}x${rows} -----"; screen
keys Enter
wait_for "Characters"
# The tutorial points at Characters: the focus is there, not on the top bar's Energy.
sleep 1
focused "Characters" "focus is not on the tutorial's Characters"
lacks "ad loaded"        # log lines stay in the log
shows "Enter press"      # the help bar shows controls
quit

# Past the tutorial and the first two missions (played headless), into the menu.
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
click Play
click Story
click "Mission 1"
click Start
await Play 10
click Play
kill all
wait 6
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
play
wait_for "One shot"
sleep 0.5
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
sleep 0.5
keys B o b
shows "Name: \[Bob_\]"
keys Enter Down Enter           # keep the name, then OK
wait_for "One shot"
sleep 0.5
focused "Name" "the focus did not return to Name"
shows "^Bob"
keys Up Up Up Up Up Enter       # Play
wait_for "Story"
keys Enter                      # Story
wait_for "Mission 1"
keys Down Down Enter            # Mission 1: its briefing, then Start
wait_for "Start \]"
keys Enter
wait_for "Iron Coast"
wait_for "boat leaves"
# The briefing wraps at words.
if [ "$columns" -lt 100 ]; then screen | grep -q "^both before the boat leaves" || fail "the briefing does not wrap at a word"; fi
keys Enter                      # Play
wait_for "Bearing"
echo "----- the mission at ${columns}x${rows} -----"; screen
shows "Map: 1 column = [0-9]* m, 1 row = [0-9]* m"
shows "E enemy  B barrel  \* mine  k key  H hostage"
shows "Aim at: "
shows "r reload"
lacks "Weapon: "                 # the weapon is in the heads-up line once
# Nine presses left: the bearing reads 351, the pitch still 0.
keys Left Left Left Left Left Left Left Left Left
shows "Bearing 351 deg   Pitch 0 deg"
keys r                           # reload, not aim
shows "Bearing 351 deg   Pitch 0 deg"
keys t t
shows "Pitch 2 deg"
keys PageDown PageDown g
shows "Pitch -1 deg"
keys t
keys z z z z z z z               # the Marksman zooms to x4 at most: the aim step is a quarter degree
shows "Zoom x4"
keys Right
shows "Bearing 351.2 deg"
keys x x x x x x x
# Fire along the line: the screen says what the shot did.
keys Right Right Right Right Right Right Right Right Right Right Right Right Right Right
keys Space
wait_for "Shot: "
echo "----- after a shot at ${columns}x${rows} -----"; screen
# Paused: the arrows move the pause menu's focus, never the aim.
keys p
sleep 0.5
if screen | grep -q "ADVERTISEMENT"; then
  echo "----- the pause's ad at ${columns}x${rows} -----"; screen
  keys c                         # the pause may show an interstitial first
fi
wait_for "Paused"
bearing=$(screen | grep -o "Bearing [0-9.]* deg" | head -1)
keys Left Left Right
[ -z "$bearing" ] || screen | grep -q "$bearing" || fail "the arrows aimed behind the pause menu"
echo "----- paused at ${columns}x${rows} -----"; screen
keys p
wait_for "Space fire"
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
shows "Skip and start goes straight to the mission"
echo "----- a cut-scene at ${columns}x${rows} -----"; screen
keys Enter
wait_for "Bearing"
quit
