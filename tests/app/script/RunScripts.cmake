# Runs the play scripts SCRIPTS (separated by |) one after another on a fresh profile PROFILE
# (alone in its folder), then plays every mission they played back from its replay: each must
# reach the hash it recorded, whatever the script did (ads, retries, deaths, survival).
string(REPLACE "|" ";" scripts "${SCRIPTS}")
get_filename_component(folder ${PROFILE} DIRECTORY)
file(REMOVE_RECURSE ${folder})
file(MAKE_DIRECTORY ${folder})
foreach(script ${scripts})
  execute_process(COMMAND ${LONGSHOT} --headless ${script} --profile ${PROFILE} --seed 1
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  message("${out}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${script} stopped with ${code}:\n${err}")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/../replay/PlayEveryReplay.cmake)
play_every_replay(${folder})
