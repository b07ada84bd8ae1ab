# Plays a session that must fail with a run error: the shell exits with
# status 1 and says on stderr which entry failed. A setup error (status 2),
# a crash or a sanitizer report fails the test.
execute_process(COMMAND ${CADHOST} run ${SESSION} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit status 1, got ${rc}\n${out}\n${err}")
endif()
if(NOT err MATCHES "^cadhost: entry [A-Za-z0-9_]+ \\(run [0-9]+\\): ")
  message(FATAL_ERROR "expected one line naming the entry, got:\n${err}")
endif()
message(STATUS "failed as expected: ${err}")
