#!/usr/bin/env bash
# Checks that every C++ file in the repository is in the house format (.clang-format); names
# each file that is not and ends with 1. Fix with: clang-format -i FILE (or git clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
echo "format: ${#files[@]} files in the house format"
