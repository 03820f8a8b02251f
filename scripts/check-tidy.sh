#!/usr/bin/env bash
# Runs clang-tidy's bugprone and performance checks (.clang-tidy) over every source file of a
# configured build tree; any finding fails. Usage: scripts/check-tidy.sh [BUILD_DIR] [JOBS]
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${1:-$source_dir/build/ci}"
jobs="${2:-$(nproc)}"
# Only our sources: the build tree's generated files and other trees are not ours to judge.
run-clang-tidy -quiet -j "$jobs" -p "$build_dir" "^$source_dir/(src|app|content|tools|bench|tests)/" >"$build_dir/tidy.log" 2>&1 || {
  grep -E "(error|warning): " "$build_dir/tidy.log" | sort -u
  echo "tidy: findings above (whole log: $build_dir/tidy.log)"
  exit 1
}
echo "tidy: clean"
