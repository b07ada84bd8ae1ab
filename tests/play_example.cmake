# Plays an example session in a folder of its own, emptied first, as a user
# who plays it from a fresh folder would: the work files an earlier play
# left (spindle and joints files, which take the next free name) cannot
# change what the session writes. The shell's exit status is the test's.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${CADHOST} run ${SESSION} WORKING_DIRECTORY ${DIR} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cadhost run ${SESSION}: exit status ${rc}")
endif()
