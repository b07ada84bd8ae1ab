# Precompiled headers shared by several targets, with their code generated
# once.
#
# tessun_shared_pch(NAME [PIE] HEADERS h... [LINK lib...] [OPTIONS opt...])
#   makes the target NAME, which owns a precompiled header of HEADERS (built
#   with the include paths of LINK and the compile OPTIONS its users have;
#   PIE for users that are executables). With clang the header is built
#   with -fpch-codegen: the inline functions and template instances it
#   holds are compiled once, into NAME's code object, and every file that
#   uses the header references them instead of compiling its own copy.
# tessun_use_pch(TARGET NAME) builds TARGET's files with NAME's header and
#   links its code object.
#
# A file that uses the header must be built with the flags it was built
# with (the sanitizers, position independence), or clang refuses it.

function(tessun_shared_pch name)
  cmake_parse_arguments(ARG "PIE" "" "HEADERS;LINK;OPTIONS" ${ARGN})
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch_owner.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
  set(position -fPIC)
  if(ARG_PIE)
    set(position -fPIE)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_compile_options(${name} PRIVATE -fPIE)
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  target_compile_options(${name} PRIVATE -fpch-codegen)
  # Where CMake puts a target's precompiled header.
  set(pch ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch)
  set(code ${CMAKE_CURRENT_BINARY_DIR}/${name}_code.o)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
  add_custom_command(OUTPUT ${code}
    COMMAND ${CMAKE_CXX_COMPILER} ${flags} ${TESSUN_CODEGEN_FLAGS} ${ARG_OPTIONS} ${position}
            -Wno-unused-command-line-argument -c ${pch} -o ${code}
    DEPENDS ${name} ${pch}
    COMMENT "Generating the code of ${name}'s precompiled header"
    VERBATIM)
  add_custom_target(${name}_code DEPENDS ${code})
  set_target_properties(${name} PROPERTIES TESSUN_PCH_CODE ${code})
endfunction()

function(tessun_use_pch target name)
  target_precompile_headers(${target} REUSE_FROM ${name})
  get_target_property(code ${name} TESSUN_PCH_CODE)
  if(code)
    target_sources(${target} PRIVATE ${code})
    set_source_files_properties(${code} TARGET_DIRECTORY ${target} PROPERTIES EXTERNAL_OBJECT ON GENERATED ON)
    add_dependencies(${target} ${name}_code)
  endif()
endfunction()
