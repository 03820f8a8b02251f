# The aimed-play bot BOT wins the game on a fresh profile in WORK; every mission it played then
# plays back from its replay to the hash it recorded. Inputs: LONGSHOT, BOT, WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${BOT} ${LONGSHOT} ${WORK}/profile.db --seed 1 RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT 240)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the bot did not win the game (exit ${code}):\n${out}\n${err}")
endif()
file(GLOB replays ${WORK}/replays/*.replay)
list(LENGTH replays count)
if(count LESS 21)
  message(FATAL_ERROR "the bot's game left ${count} replays, fewer than its 21 missions")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/PlayEveryReplay.cmake)
play_every_replay(${WORK})
file(REMOVE_RECURSE ${WORK})
