# Fuzzing the authored-file loaders and the script parser with libFuzzer.
#
# LONGSHOT_FUZZ=ON makes a clang tree of its own: every library is compiled with coverage,
# address and undefined-behaviour instrumentation and the fuzz programs of tests/fuzz are
# added. The ordinary build instead gets ctest cases (tests/fuzz/CMakeLists.txt) that
# configure and build such a tree in <build>/fuzz and run each fuzz program for a short fixed
# time, failing on a crash.
option(LONGSHOT_FUZZ "Build the libFuzzer programs (needs clang)" OFF)
set(LONGSHOT_FUZZ_SECONDS 25 CACHE STRING "How long each fuzz ctest case runs, in seconds")
find_program(LONGSHOT_FUZZ_CXX NAMES clang++ clang++-19 clang++-18 clang++-17 clang++-16 clang++-15 clang++-14
  DOC "clang++ used for the fuzz tree")

if(LONGSHOT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LONGSHOT_FUZZ needs clang++ (CMAKE_CXX_COMPILER=clang++)")
  endif()
  # Set before the libraries are added, so that all of them are instrumented.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_subdirectory(tests/fuzz)
endif()
