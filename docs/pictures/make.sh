#!/bin/sh
# Makes the README's pictures with the game's own screenshot command, in the window on the
# software renderer. `docs/pictures/make.sh NAME...` makes each picture named (menu, scope,
# death, explosion, holdover; all of them when none is named) from the script of that name beside this
# file and saves it here. LONGSHOT names the game (by default the build tree's), PICTURES
# another folder to save in.
set -e
here=$(cd "$(dirname "$0")" && pwd)
game=${LONGSHOT:-$here/../../build/default/app/longshot}
out=${PICTURES:-$here}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 LP_NATIVE_VECTOR_WIDTH=256
# A player past the consent and the tutorial, with every mission open, at the high quality.
"$game" --window --headless "$here/first-run.txt" --profile "$work/player.db" >/dev/null
sqlite3 "$work/player.db" "update prefs set value = 11 where key = 'LevelsOfStory_One';
  update prefs set value = 10 where key = 'LevelsOfStory_Two'; update prefs set value = 5 where key = 'Quality';"
[ $# -gt 0 ] || set -- menu scope death explosion holdover
for picture in "$@"; do
  [ -f "$here/$picture.txt" ] || { echo "make.sh: no picture named $picture (menu, scope, death, explosion, holdover)" >&2; exit 2; }
  cp "$work/player.db" "$work/$picture.db"
  sed "s#@OUT@#$out#" "$here/$picture.txt" >"$work/$picture.txt"
  "$game" --window --headless "$work/$picture.txt" --profile "$work/$picture.db" >"$work/$picture.out"
  echo "$out/$picture.png"
done
