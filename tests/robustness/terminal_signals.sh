#!/bin/sh
# Terminal play ended by signals nobody presses a key for (a user signal, a timer, a
# termination), and by a file-size limit that a profile write crosses: each time the terminal
# must come back as it was (line editing and echo on), the game must end with 128 + N for a
# signal and with 3 and the store's message for the limit.
#   terminal_signals.sh LONGSHOT PROFILE
# Skips (77) where tmux is missing.
longshot="$1"
profile="$2"
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed"; exit 77; }
# A tmux server of this test's own: another test closing the last session of a shared
# server would take the server down under this one.
tmux() { command tmux -L "longshot-$$" "$@"; }
session="longshot-signals-$$"
trap 'tmux kill-server 2>/dev/null' EXIT
# A session that stays while the game's own ones come and go, so the server never empties.
tmux new-session -d -s keep "sleep 3600" || exit 1
screen() { tmux capture-pane -p -t "$session"; }
wait_for() {
  i=0
  while [ $i -lt 60 ]; do
    screen | grep -q -- "$1" && return 0
    sleep 0.25
    i=$((i + 1))
  done
  echo "never saw: $1"; screen; exit 1
}
# After the game, the terminal's modes as stty reports them.
after='echo LONGSHOT-EXITED $?; stty -a | tr " ;" "\n\n" | grep -x -e -icanon -e icanon -e -echo -e echo | tr "\n" " "; echo; sleep 30'
play() {  # play LIMIT: start the game in a fresh terminal, its pid in $profile.pid
  tmux kill-session -t "$session" 2>/dev/null
  tmux new-session -d -s "$session" -x 100 -y 40 \
    "TERM=xterm-256color sh -c 'ulimit -f $1; echo \$\$ >\"$profile.pid\"; exec \"$longshot\" --terminal --profile \"$profile\"'; $after" ||
    exit 1
}
check_restored() {
  screen | grep -q "^icanon echo" || { echo "the terminal was left raw:"; screen; exit 1; }
}

for signal in USR1 ALRM TERM USR2 VTALRM; do
  rm -f "$profile" "$profile-wal" "$profile-shm"
  play unlimited
  wait_for "Relevant ads"
  kill -s "$signal" "$(cat "$profile.pid")"
  number=$(kill -l "$signal" 2>/dev/null || echo 0)
  case "$signal" in USR1) number=10 ;; USR2) number=12 ;; ALRM) number=14 ;; TERM) number=15 ;; VTALRM) number=26 ;; esac
  wait_for "LONGSHOT-EXITED $((128 + number))"
  check_restored
  echo "SIG$signal: exit $((128 + number)), terminal restored"
done

# A file-size limit that a write crosses once the screen is up: small limits already stop
# the opening (before the screen), larger ones let the first run land and stop a later write
# (the consent answer), larger still let the game play on.
for blocks in 24 28 32 40 48 64 96; do
  rm -f "$profile" "$profile-wal" "$profile-shm"
  play "$blocks"
  i=0
  until screen | grep -q "LONGSHOT-EXITED\|Relevant ads"; do
    i=$((i + 1)); [ $i -gt 60 ] && { echo "the game neither started nor ended"; screen; exit 1; }
    sleep 0.25
  done
  if ! screen | grep -q "LONGSHOT-EXITED"; then
    tmux send-keys -t "$session" Enter  # answers the consent question: a write
    sleep 2
    screen | grep -q "LONGSHOT-EXITED" || { kill -s TERM "$(cat "$profile.pid")"; wait_for "LONGSHOT-EXITED"; continue; }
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
