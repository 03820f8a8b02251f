# Shared by the tests that play the game in a real terminal under tmux. Sourced after the test
# has set `longshot` (the game) and `profile` (its profile file), and optionally `columns` and
# `rows` (80x24) and `where` (said in every failure). Skips the test (77) where tmux is missing.
#
#   play                    the game in a fresh session "$session", columns x rows; the pane
#                           says "LONGSHOT-EXITED <code>" when the game ends
#   quit                    F10, then waits for the game to end with 0
#   keys KEY...             sends keys and returns at once: the caller waits for what they show
#   wait_for PATTERN [S]    polls (every 0.1 s, up to S seconds, 15 by default) until the screen
#                           shows PATTERN (a grep pattern), else fails
#   appears PATTERN [S]     the same without failing: true when PATTERN showed in time
#   gone PATTERN [S]        polls until the screen no longer shows PATTERN, else fails
#   focused LABEL WHY       polls until the control LABEL is drawn focused (reverse video)
#   lacks PATTERN           fails when the screen shows PATTERN now
#   screen, coloured        the pane as text, or with its colours
#   fail WHY                prints WHY and the screen, ends the test with 1
#   returning_player        a fresh profile past the consent and the menu tutorial, played
#                           headless: where a returning player's game begins
#   story_one_briefing      from Play pressed: story one, its first mission, Start, and waits
#                           for the briefing of "Iron Coast"
#
# Keys reach the game in the order they were sent, so a check that something did not change
# sends a key with a visible effect after the ones under test and waits for that effect.

command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed"; exit 77; }

# A tmux server of this test's own: another test closing the last session of a shared server
# would take the server down under this one.
server="longshot-$$"
tmux() { command tmux -L "$server" "$@"; }
session="longshot-test-$$"
columns="${columns:-80}"
rows="${rows:-24}"
trap 'tmux kill-server 2>/dev/null' EXIT
# A session that holds the server while the game's own ones come and go, and takes it down,
# with any game still playing in it, once this test's shell is gone (a timeout kills the shell
# without running its exit trap).
tmux new-session -d -s keep "while kill -0 $$ 2>/dev/null; do sleep 1; done; tmux -L '$server' kill-server" || exit 1

screen() { tmux capture-pane -p -t "$session"; }
coloured() { tmux capture-pane -p -e -t "$session"; }
fail() { echo "FAILED${where:+ $where}: $1"; screen; exit 1; }

# poll SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds.
poll() {
  tries=$(($1 * 10))
  shift
  while [ "$tries" -gt 0 ]; do
    "$@" && return 0
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}
shows_now() { screen | grep -q -- "$1"; }
lacks_now() { ! screen | grep -q -- "$1"; }
focused_now() { coloured | grep -q "$(printf '\033')\[7m\[ $1 \]"; }

appears() { poll "${2:-15}" shows_now "$1"; }
wait_for() { appears "$1" "${2:-15}" || fail "never saw: $1"; }
gone() { poll "${2:-15}" lacks_now "$1" || fail "still shows: $1"; }
focused() { poll 15 focused_now "$1" || fail "$2"; }
lacks() { lacks_now "$1" || fail "the screen should not show: $1"; }
keys() { tmux send-keys -t "$session" "$@"; }

play() {
  tmux kill-session -t "$session" 2>/dev/null
  tmux new-session -d -s "$session" -x "$columns" -y "$rows" \
    "TERM=xterm-256color '$longshot' --terminal --profile '$profile'; echo LONGSHOT-EXITED \$?; sleep 30" || exit 1
}
quit() {
  keys F10
  wait_for "LONGSHOT-EXITED 0"
}

story_one_briefing() {
  wait_for "Story"
  keys Enter
  wait_for "Mission 1"
  keys Down Down Enter
  wait_for "Start \]"
  keys Enter
  wait_for "Iron Coast"
}

# Script lines for a headless run: the consent answer and the menu tutorial, where a returning
# player's game begins.
tutorial_lines() {
  cat <<'SCRIPT'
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
SCRIPT
}

# Script lines from the main menu into story one's first mission, won, its ending played out.
first_mission_lines() {
  cat <<'SCRIPT'
await Play 5
click Play
click Story
click "Mission 1"
click Start
await Play 10
click Play
kill all
wait 6
SCRIPT
}

returning_player() {
  rm -f "$profile" "$profile-wal" "$profile-shm"
  { tutorial_lines; printf 'await Play 5\nquit\n'; } | "$longshot" --headless - --profile "$profile" >/dev/null ||
    fail "the headless start did not run"
}
