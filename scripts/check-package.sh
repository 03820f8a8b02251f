#!/usr/bin/env bash
# Builds the Debian package from a configured build tree, unpacks it into a scratch root and
# plays the first mission with the unpacked program from an empty home folder, away from the
# source tree; then checks the desktop entry. Usage: scripts/check-package.sh [BUILD_DIR]
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="$(cd "${1:-$source_dir/build/default}" && pwd)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
trap 'echo "package check: failed at line $LINENO" >&2' ERR
(cd "$build_dir" && cpack -G DEB -B "$scratch/package" >/dev/null)
deb="$(ls "$scratch"/package/*.deb)"
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Depends

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/longshot.desktop"
for size in 16x16 32x32 48x48 256x256 scalable; do
  ls "$root/usr/share/icons/hicolor/$size/apps/"longshot.* >/dev/null
done
test -f "$root/usr/share/man/man6/longshot.6"
test -f "$root/usr/share/doc/longshot/script-protocol.md"

# An empty home, a working folder outside the tree, and a PATH with no build folder on it.
mkdir -p "$scratch/home" "$scratch/play"
cp "$source_dir/tests/app/script/plays/first_mission_won_by_aim.txt" "$scratch/play/"
cd "$scratch/play"
env -i HOME="$scratch/home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
  "$root/usr/bin/longshot" --version
env -i HOME="$scratch/home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
  "$root/usr/bin/longshot" --headless first_mission_won_by_aim.txt >"$scratch/play.log"
test -f "$scratch/home/.local/share/longshot/profile.db"
# Without its content beside it the program names where it looked and stops with code 4.
rm -rf "$root/usr/share/longshot"
if env -i HOME="$scratch/home" PATH=/usr/bin:/bin "$root/usr/bin/longshot" --headless first_mission_won_by_aim.txt \
  2>"$scratch/missing.log" >/dev/null; then
  echo "package check: the program played without its content" >&2
  exit 1
else
  code=$?
fi
grep -q "looked in $root/usr/share/longshot" "$scratch/missing.log"
test "$code" -eq 4
echo "package: installed program won story one mission 1 from $(basename "$scratch")/play"
