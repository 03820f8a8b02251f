# The program as a package lays it out: it finds its content beside its own folder from any
# working folder, says where it looked when the content is missing, names its version, and
# its manual page lists every option its help does. Inputs: LONGSHOT, SOURCE, WORK, MANUAL.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/prefix/bin ${WORK}/prefix/share/longshot ${WORK}/elsewhere ${WORK}/home)
file(COPY ${LONGSHOT} DESTINATION ${WORK}/prefix/bin)
file(COPY ${SOURCE}/content/data DESTINATION ${WORK}/prefix/share/longshot)
set(installed ${WORK}/prefix/bin/longshot)

execute_process(COMMAND ${installed} --version RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out MATCHES "^longshot [0-9]+\\.[0-9]+\\.[0-9]+ \\(commit [^)]+\\)\n$")
  message(FATAL_ERROR "--version said '${out}' (exit ${code})")
endif()

file(WRITE ${WORK}/elsewhere/script.txt "await \"Relevant ads\" 1\nexpect pref Cash 100\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home --unset=XDG_DATA_HOME
                        ${installed} --headless script.txt
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed layout did not play (exit ${code}): ${err}")
endif()
if(NOT EXISTS ${WORK}/home/.local/share/longshot/profile.db)
  message(FATAL_ERROR "the installed program kept no profile in the home folder")
endif()

# A copy away from both its share folder and its build tree has no content to read.
file(REMOVE_RECURSE ${WORK}/prefix/share/longshot)
execute_process(COMMAND ${installed} --headless script.txt --profile ${WORK}/elsewhere/p.db
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 4 OR NOT err MATCHES "looked in ${WORK}/prefix/share/longshot")
  message(FATAL_ERROR "missing content: exit ${code}, said '${err}'")
endif()

execute_process(COMMAND ${LONGSHOT} --help OUTPUT_VARIABLE help)
file(READ ${MANUAL} manual)
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
list(REMOVE_DUPLICATES options)
foreach(option ${options})
  string(REPLACE "-" "\\\\-" escaped "${option}")
  if(NOT manual MATCHES "${escaped}")
    message(FATAL_ERROR "the manual page does not describe ${option}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
