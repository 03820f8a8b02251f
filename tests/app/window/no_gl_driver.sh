#!/bin/sh
# The window on an X display where no OpenGL driver can be loaded: it must say that OpenGL is
# what is missing and end with exit code 2, as a window that cannot open does, never with an
# X error and exit 1 (the code of a failed script line).
#   no_gl_driver.sh LONGSHOT PROFILE
# Skips (77) where Xvfb is missing.
longshot="$1"
profile="$2"
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed"; exit 77; }
rm -f "$profile" "$profile.display" "$profile.err"
# A display of this test's own: Xvfb picks a free number and writes it once it is ready.
Xvfb -displayfd 3 -nolisten tcp 3>"$profile.display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
i=0
while [ ! -s "$profile.display" ]; do
  i=$((i + 1))
  [ $i -gt 100 ] && { echo "Xvfb did not start"; exit 1; }
  sleep 0.1
done
DISPLAY=":$(cat "$profile.display")" LIBGL_DRIVERS_PATH=/nonexistent LIBGL_ALWAYS_SOFTWARE=1 \
  "$longshot" --window --headless --profile "$profile" </dev/null 2>"$profile.err"
code=$?
cat "$profile.err"
grep -q "the window needs OpenGL 3.3, and no OpenGL driver here provides it" "$profile.err" ||
  { echo "no word of what is missing"; exit 1; }
[ $code -eq 2 ] || { echo "exit code $code, not 2"; exit 1; }
