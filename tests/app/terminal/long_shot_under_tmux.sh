#!/bin/sh
# Wins a mission beyond 250 m in a real terminal under tmux, with the keys alone: story two's
# sixth mission, two barrels 350 m off on a raised dump, the wind across from the right. Each
# is found with the scope at its closest and the breath held ("Aim at: barrel, 350 m"), then
# held over three steps for the drop the hold line gives at that range and one step right
# into the wind, and fired. Skips (77) where tmux or sqlite3 is missing.
longshot="$1"
profile="$2"
columns=160
rows=45
where="at 350 m"
. "$(dirname "$0")/../../support/tmux_play.sh"
command -v sqlite3 >/dev/null 2>&1 || { echo "sqlite3 is not installed"; exit 77; }

# The same gusts every run.
play() {
  tmux kill-session -t "$session" 2>/dev/null
  tmux new-session -d -s "$session" -x "$columns" -y "$rows" \
    "TERM=xterm-256color '$longshot' --terminal --profile '$profile' --seed 1 --no-replays; echo LONGSHOT-EXITED \$?; sleep 30" ||
    exit 1
}

# A player past the consent and the menu tutorial (the README pictures' own first run), with
# every mission open.
rm -f "$profile" "$profile-wal" "$profile-shm"
"$longshot" --headless "$(dirname "$0")/../../../docs/pictures/first-run.txt" --profile "$profile" --no-replays \
  >/dev/null || fail "the headless start did not run"
sqlite3 "$profile" "update prefs set value = 11 where key = 'LevelsOfStory_One';
  update prefs set value = 10 where key = 'LevelsOfStory_Two';" || fail "could not open the missions"

play
wait_for "One shot"
keys Enter                      # Play
wait_for "Choose your war"
keys Enter                      # Story
wait_for "Story 1: "
keys Right Enter                # Story 2
wait_for "Story 2: "
keys Right Right Right Right Right Right Enter
wait_for "Mission No. 6"
keys Enter                      # Start
wait_for "\[ Play \]"
keys Enter
wait_for "Bearing 0 deg"
# The scope at its closest; then each step of the aim is a fraction of a mil.
keys z z z z z z z z z z z z
wait_for "Zoom x8"
sleep 1
keys g g g g g g g g            # 2 m below the eye at 350 m
wait_for "Pitch -0.35 deg"
hold_line=$(screen | grep -o "Hold mil: .*")
echo "----- through the scope: $hold_line -----"

shot_changed() { [ "$(screen | grep -o "Shot: .*")" != "$before" ]; }

# shoot WHAT: with the crosshair on a barrel, lays the hold over and into the wind, then fires
# in a lull with the breath held, as often as five times, until the barrel goes up.
shoot() {
  appears "Breath ready" 10 || fail "the breath never came back"
  keys b
  wait_for "Breath held"
  wait_for "Aim at: barrel, 3[45][0-9] m" 3
  keys t t t Right
  wait_for "Pitch -0.22 deg"
  for try in 1 2 3 4 5; do
    appears "Breath ready" 10 || fail "the breath never came back"
    # The wind as authored, between its gusts.
    appears "Wind 4\.[0-9] m/s from 0[6-9][0-9]" 15 || fail "the gusts never died down"
    keys b
    wait_for "Breath held"
    sleep 0.5
    before=$(screen | grep -o "Shot: .*")
    rounds=$(screen | grep -o "Marksman 308 [0-9]*/")
    keys Space
    gone "$rounds" 3
    # The round's line, once it has flown its half a second (a second miss may read the same).
    poll 3 shot_changed
    after=$(screen | grep -o "Shot: .*")
    echo "----- $1, round $try: $after -----"
    case "$after" in
      "") fail "the round fired said nothing" ;;
      "Shot: boom, barrel, "*) return 0 ;;
    esac
  done
  fail "five rounds missed $1"
}
# The right-hand barrel, 1.3 degrees right of the line the mission opens on.
keys Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right
keys Right Right Right Right Right Right Right Right Right Right Right Right Right Right
wait_for "Bearing 1.28 deg"
shoot "the first barrel"
# The left-hand one, 2.6 degrees left: ten fine steps a press with Shift.
keys S-Left S-Left S-Left S-Left S-Left S-Left g g g
wait_for "Bearing 358.6[0-9] deg   Pitch -0.35 deg"
shoot "the second barrel"
wait_for "Mission complete" 15
echo "----- won at 350 m -----"; screen | grep -A3 "Mission complete"
quit
