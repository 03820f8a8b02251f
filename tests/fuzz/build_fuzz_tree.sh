#!/bin/sh
# Configures and builds the clang fuzz tree.
#   build_fuzz_tree.sh CLANGXX SOURCE_DIR TREE_DIR TARGET...
# Exits 77 (skipped) when there is no clang++.
clang=$1
source=$2
tree=$3
shift 3
if [ -z "$clang" ] || ! command -v "$clang" >/dev/null 2>&1; then
  echo "clang++ is not installed (scripts/setup.sh installs it): fuzzing skipped"
  exit 77
fi
generator=
command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
# Debug with -O1: assertions stay on and the fuzzer still runs fast.
cmake -S "$source" -B "$tree" $generator -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DLONGSHOT_FUZZ=ON -DLONGSHOT_BUILD_TESTS=OFF \
  -DLONGSHOT_BUILD_BENCH=OFF >"$tree.configure.log" 2>&1 || { cat "$tree.configure.log"; exit 1; }
cmake --build "$tree" --target "$@"
