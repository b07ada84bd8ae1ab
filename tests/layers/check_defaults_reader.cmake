# Checks that the plug-in reads customer defaults in one place: no source of
# the plug-in's folders but the foundation's reader calls the host's
# customer-default reader or its preference service, so that every key is
# read with what its field takes.
#
#   cmake -DROOT=SOURCE_DIR -P check_defaults_reader.cmake
cmake_minimum_required(VERSION 3.18)
if(NOT ROOT)
  message(FATAL_ERROR "check_defaults_reader: give the source root as -DROOT=DIR")
endif()
set(reader "foundation/zr_wiz_defaults.cpp")
set(found)
foreach(folder foundation eyellipse hpoint occupant_checks packaging vision mirrors windshield tire_envelope
        engine_roll feature_dialogs)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/*.h")
  foreach(source IN LISTS sources)
    if(source STREQUAL reader)
      continue()
    endif()
    # A ";" would split a line into list items: each line is read whole.
    file(READ "${ROOT}/${source}" text)
    string(REPLACE ";" "," text "${text}")
    string(REGEX MATCHALL "[^\n]*(ZR_DEFFILE_read_value|PMAN_ask_real|PMAN_ask_string)[ \t]*\\([^\n]*" lines
           "${text}")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      list(APPEND found "${source}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "check_defaults_reader: customer defaults read outside ${reader}:\n  ${text}")
endif()
message(STATUS "check_defaults_reader: every customer default is read through ${reader}")
