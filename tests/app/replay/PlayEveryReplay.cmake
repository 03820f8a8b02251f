# play_every_replay(FOLDER): every replay in FOLDER/replays plays back with LONGSHOT to the hash
# it recorded; the first that does not stops the test, saying which and what it printed.
function(play_every_replay folder)
  file(GLOB replays ${folder}/replays/*.replay)
  foreach(replay ${replays})
    execute_process(COMMAND ${LONGSHOT} --replay ${replay} --headless RESULT_VARIABLE code OUTPUT_VARIABLE out
                    ERROR_VARIABLE err TIMEOUT 120)
    if(NOT code EQUAL 0)
      message(FATAL_ERROR "the replay ${replay} did not play back (exit ${code}):\n${out}\n${err}")
    endif()
  endforeach()
endfunction()
