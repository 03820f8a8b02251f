#!/bin/sh
# Terminal play ended by signals nobody presses a key for (a user signal, a timer, a
# termination), and by a file-size limit that a profile write crosses: each time the terminal
# must come back as it was (line editing and echo on), the game must end with 128 + N for a
# signal and with 3 and the store's message for the limit.
#   terminal_signals.sh LONGSHOT PROFILE
# Skips (77) where tmux is missing.
longshot="$1"
profile="$2"
columns=100
rows=40
. "$(dirname "$0")/../support/tmux_play.sh"
# After the game, its exit code and the terminal's modes as stty reports them, on one line
# written at once: a screen that shows the code shows the modes too, however slowly stty runs.
after='code=$?; modes=$(stty -a | tr " ;" "\n\n" | grep -x -e -icanon -e icanon -e -echo -e echo | tr "\n" " "); echo "LONGSHOT-EXITED $code modes: $modes"; sleep 30'
play_limited() {  # play_limited LIMIT: start the game in a fresh terminal, its pid in $profile.pid
  tmux kill-session -t "$session" 2>/dev/null
  tmux new-session -d -s "$session" -x "$columns" -y "$rows" \
    "TERM=xterm-256color sh -c 'ulimit -f $1; echo \$\$ >\"$profile.pid\"; exec \"$longshot\" --terminal --profile \"$profile\"'; $after" ||
    exit 1
}
check_restored() {
  screen | grep -q "LONGSHOT-EXITED [0-9]* modes: icanon echo" || { echo "the terminal was left raw:"; screen; exit 1; }
}

for signal in USR1 ALRM TERM USR2 VTALRM; do
  rm -f "$profile" "$profile-wal" "$profile-shm"
  play_limited unlimited
  wait_for "Relevant ads"
  kill -s "$signal" "$(cat "$profile.pid")"
  number=$(kill -l "$signal" 2>/dev/null || echo 0)
  case "$signal" in USR1) number=10 ;; USR2) number=12 ;; ALRM) number=14 ;; TERM) number=15 ;; VTALRM) number=26 ;; esac
  wait_for "LONGSHOT-EXITED $((128 + number))"
  check_restored
  echo "SIG$signal: exit $((128 + number)), terminal restored"
done

# A signal while a replay is watched (its own game has the terminal): passed on to it, so the
# replay gives the terminal back and the game ends as well, without waiting for a key.
returning_player
{ first_mission_lines; echo quit; } | "$longshot" --headless - --profile "$profile" >/dev/null ||
  fail "the headless mission did not run"
play_limited unlimited
wait_for "Play"
keys F8
wait_for "REPLAYS"
keys Enter
wait_for "REPLAY "
kill -s TERM "$(cat "$profile.pid")"
wait_for "LONGSHOT-EXITED 143"
check_restored
echo "SIGTERM while a replay plays: exit 143, terminal restored"

# A file-size limit that a write crosses once the screen is up: small limits already stop
# the opening (before the screen), larger ones let the first run land and stop a later write
# (the consent answer), larger still let the game play on.
for blocks in 24 28 32 40 48 64 96; do
  rm -f "$profile" "$profile-wal" "$profile-shm"
  play_limited "$blocks"
  appears "LONGSHOT-EXITED\|Relevant ads" || fail "the game neither started nor ended"
  if ! screen | grep -q "LONGSHOT-EXITED"; then
    keys Enter  # answers the consent question: a write
    appears "LONGSHOT-EXITED" 2 || { kill -s TERM "$(cat "$profile.pid")"; wait_for "LONGSHOT-EXITED"; continue; }
  fi
  screen | grep -q "LONGSHOT-EXITED 153" && { echo "the file-size signal ended the game:"; screen; exit 1; }
  screen | grep -q "LONGSHOT-EXITED 3" || { echo "the limit ended the game without code 3:"; screen; exit 1; }
  screen | grep -q "cannot open the profile" && continue
  screen | grep -q "cannot keep the profile" || { echo "no message for the failed write:"; screen; exit 1; }
  check_restored
  echo "a limit of $blocks blocks: a write in play failed, exit 3 with the message, terminal restored"
  exit 0
done
echo "no limit tried made a write fail once the screen was up"
exit 1
