#!/bin/sh
# Re-records the replays CI plays back (tests/app/replay/stored/), after an intended change to
# the simulation or to the content (a replay of other content is refused, so any edit under
# content/data asks for this). Run from the source tree once the build tree is built:
#
#   scripts/record-replays.sh [BUILD_TREE]      (default: build/default)
#
# The aimed-play bot wins the whole game from a fresh profile; of the replays it leaves, one of
# each kind of mission is kept: guards to shoot (story one, mission 1), a hostage to free
# (mission 5), explosives (mission 8) and survival. Each is checked to play back before it is
# kept.
set -eu
build=${1:-build/default}
longshot=$build/app/longshot
bot=$build/tools/playthrough/longshot_playthrough
stored=tests/app/replay/stored
[ -x "$longshot" ] && [ -x "$bot" ] || { echo "record-replays: build $build first" >&2; exit 2; }
[ -d "$stored" ] || { echo "record-replays: run from the source tree" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bot" "$longshot" "$work/profile.db" --seed 1 >"$work/bot.txt" || { cat "$work/bot.txt" >&2; exit 1; }
# The completed missions in the order they were played (the newest last).
ls -1tr "$work"/replays/*.replay >"$work/played.txt"
completed=$(for f in $(cat "$work/played.txt"); do grep -q '^end [0-9]* completed ' "$f" && echo "$f"; done)
pick() { echo "$completed" | sed -n "${1}p"; }
keep() {
  [ -n "$2" ] || { echo "record-replays: the bot left no replay for $1" >&2; exit 1; }
  "$longshot" --replay "$2" --headless >/dev/null || { echo "record-replays: $2 does not play back" >&2; exit 1; }
  cp "$2" "$stored/$1.replay"
  echo "kept $stored/$1.replay ($(tail -1 "$2"))"
}
keep guards "$(pick 1)"
keep hostage "$(pick 5)"
keep explosives "$(pick 8)"
keep survival "$(tail -1 "$work/played.txt")"
