# Plays the stored REPLAY back with LONGSHOT (in the offscreen window when WINDOW is set): it
# must reach the hash it holds. Inputs: LONGSHOT, REPLAY, WINDOW.
set(command ${LONGSHOT} --replay ${REPLAY} --headless)
if(WINDOW)
  # Mesa's software driver keeps allocations past exit that cannot be suppressed by name (as
  # for the window's own tests): no leak check there, the other sanitizer checks stay on.
  set(command ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2
              ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ${command} --window)
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "${REPLAY} did not play back to its hash (exit ${code}):\n${out}\n${err}\n"
                      "After an intended change to the simulation or the content, re-record the stored replays "
                      "with scripts/record-replays.sh and commit them with the change.")
endif()
if(NOT out MATCHES "replay: outcome=completed hash=[0-9a-f]+ steps=[0-9]+")
  message(FATAL_ERROR "${REPLAY} played without its outcome line:\n${out}")
endif()
