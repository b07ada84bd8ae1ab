# Plays a session that must fail with a run error: the shell exits with
# status 1 and says on stderr what failed -- the entry, or what the session
# expected after the run ("expect_part: ", "host.fail: "). A setup error
# (status 2), a crash or a sanitizer report fails the test.
# EXPECTED_STDERR, when given, names a file holding the whole of stderr.
execute_process(COMMAND ${CADHOST} run ${SESSION} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit status 1, got ${rc}\n${out}\n${err}")
endif()
if(NOT err MATCHES "^cadhost: (entry [A-Za-z0-9_]+ \\(run [0-9]+\\)|expect_part|host\\.fail): ")
  message(FATAL_ERROR "expected a line naming the entry or the expectation, got:\n${err}")
endif()
# A session with a file NAME.stderr beside it must say exactly what that
# file holds.
if(DEFINED EXPECTED_STDERR)
  file(READ ${EXPECTED_STDERR} expected)
  if(NOT err STREQUAL expected)
    message(FATAL_ERROR "expected on stderr:\n${expected}got:\n${err}")
  endif()
endif()
message(STATUS "failed as expected: ${err}")
