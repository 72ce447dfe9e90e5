# Run at every build (cmake -P): writes OUTPUT, a header with the build
# number, when it changes. The build number is the source revision when the
# source tree is a git checkout: the number of commits up to it and its
# abbreviated name ("131-g585c5ee"); otherwise the project version.
#
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -DFALLBACK=<version> -P BuildRevision.cmake

set(build "${FALLBACK}")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-list --count HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE count_failed ERROR_QUIET)
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=7 HEAD WORKING_DIRECTORY "${SOURCE_DIR}"
                  OUTPUT_VARIABLE hash OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE hash_failed ERROR_QUIET)
  if(NOT count_failed AND NOT hash_failed AND count MATCHES "^[0-9]+$" AND hash MATCHES "^[0-9a-f]+$")
    set(build "${count}-g${hash}")
  endif()
endif()

set(contents "// Made by cmake/BuildRevision.cmake at build time.\n#pragma once\n#define LANTERRA_BUILD \"${build}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL contents)
  file(WRITE "${OUTPUT}" "${contents}")
endif()
