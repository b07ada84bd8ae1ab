# Plays the include check on a small tree of its own (fixture/), whose files
# cross the boundaries in every way the table forbids and keep within them
# in the ways it allows, and requires exactly the offences listed below.
#
#   cmake -P check_includes_selftest.cmake
cmake_minimum_required(VERSION 3.18)
set(expected
  "engine_roll/roll.cpp:3: includes tire_envelope/zr_evtwiz_app.h, which engine_roll/ may not include"
  "foundation/bad.cpp:4: includes hpoint/zr_hpd_record.h, which foundation/ may not include"
  "host/bad.h:6: includes foundation/zr_wiz_app.h, which host/ may not include"
  "packaging/mixed.cpp:4: includes vision/zr_apowiz_app.h, which packaging/ may not include"
  "packaging/mixed.cpp:5: includes host/internal/session.h, which packaging/ may not include"
  "tests/testwiz/w.cpp:4: includes host/internal/x.h, which tests/testwiz/ may not include")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_LIST_DIR}/fixture -P ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE "\n" ";" lines "${out}${err}")
set(found)
foreach(line IN LISTS lines)
  if(line MATCHES "may not include$")
    list(APPEND found "${line}")
  endif()
endforeach()
list(SORT found)
if(status EQUAL 0)
  message(FATAL_ERROR "the include check passed a tree that crosses its bounds:\n${out}${err}")
endif()
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n" found_text "${found}")
  string(REPLACE ";" "\n" expected_text "${expected}")
  message(FATAL_ERROR "the include check named\n${found_text}\ninstead of\n${expected_text}")
endif()
list(LENGTH expected count)
message("check_includes_selftest: the check names each of the ${count} crossings it must")
