#!/bin/sh
# Runs one fuzz program for a fixed time on its corpus; fails when it finds a crash, a leak,
# undefined behaviour, a hang or an exception the loader should have turned into an error.
#   run_fuzz.sh CLANGXX PROGRAM WORK_DIR SECONDS DICTIONARY SEED_DIR...
# Exits 77 (skipped) when there is no clang++. A crashing input is kept in WORK_DIR/artifacts.
clang=$1
program=$2
work=$3
seconds=$4
dictionary=$5
shift 5
if [ -z "$clang" ] || ! command -v "$clang" >/dev/null 2>&1; then
  echo "clang++ is not installed: fuzzing skipped"
  exit 77
fi
if [ ! -x "$program" ]; then
  echo "the fuzz program $program was not built"
  exit 1
fi
mkdir -p "$work/corpus" "$work/artifacts"
seeds=
for dir in "$@"; do
  [ -d "$dir" ] && seeds="$seeds $dir"
done
dict=
[ -f "$dictionary" ] && dict="-dict=$dictionary"
# New inputs go to the first folder (the work corpus, kept between runs); seeds are read only.
"$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -error_exitcode=1 -timeout_exitcode=1 -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" $dict "$work/corpus" $seeds
rc=$?
# 77 means "skipped" to ctest; a failing fuzz run must never read as one.
[ "$rc" -eq 77 ] && rc=1
exit $rc
