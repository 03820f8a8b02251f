#!/bin/sh
# The Controls panel in a real terminal under tmux: a key in use is refused with a message, the
# key chosen instead is kept for the next launch, and there it fires in a mission while the
# key it replaced does nothing. Skips (77) where tmux is missing.
longshot="$1"
profile="$2"
where="on the Controls panel"
. "$(dirname "$0")/../../support/tmux_play.sh"

returning_player  # past consent and the menu's tutorial
play
wait_for "One shot"
focused "Play" "focus is not on Play"
keys Down Down Down Down Down Down Down Down Down Down Down Down
focused "Controls" "twelve presses down do not reach Controls"
keys Enter
wait_for "Choose a control, then press its new key."
keys Down Down Down Down Down Down Down Down Down Down
focused "Fire: Space" "ten presses down do not reach Fire"
keys Enter
wait_for "Press a key for Fire (Esc keeps Space)"
wait_for "press the new key  Esc keep the old one"
keys q
wait_for "q is already Switch weapon: choose another key"
keys F
wait_for "Fire: f"
focused "Fire: f" "the focus left the row just bound"
quit

# The next launch reads the choice back: f fires, Space no longer does.
play
wait_for "One shot"
keys Enter                      # Play
story_one_briefing
keys Enter                      # Play
wait_for "Bearing"
wait_for "f fire"
keys Space z                    # Space, then a key whose effect shows
wait_for "Zoom x1.3"
lacks "Shot: "
keys f
wait_for "Shot: "
quit
