# Runs the play scripts SCRIPTS (separated by |) one after another on a fresh profile PROFILE.
string(REPLACE "|" ";" scripts "${SCRIPTS}")
file(REMOVE ${PROFILE} ${PROFILE}-wal ${PROFILE}-shm)
foreach(script ${scripts})
  execute_process(COMMAND ${LONGSHOT} --headless ${script} --profile ${PROFILE} --seed 1
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  message("${out}")
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${script} stopped with ${code}:\n${err}")
  endif()
endforeach()
