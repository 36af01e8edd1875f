# Runs includecheck on a fixture tree and compares its exit status and both its outputs, whole,
# with what the fixture expects:
#   cmake -DCHECK=<program> -DROOT=<tree> -DEXIT=<status> -DEXPECTED=<stem> [-DFLAGS=--folders]
#         -P ExpectOutput.cmake
# <stem>.out and <stem>.err hold the expected standard output and error; a missing file means
# that stream must stay empty. Paths in the report are relative to the tree, so the test runs
# from any build folder.
cmake_minimum_required(VERSION 3.25)

foreach(var CHECK ROOT EXIT EXPECTED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ExpectOutput.cmake needs -D${var}=...")
  endif()
endforeach()

execute_process(
  COMMAND "${CHECK}" ${FLAGS} "${ROOT}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 60)

set(failed FALSE)
if(NOT result EQUAL EXIT)
  message("includecheck exited with ${result}, expected ${EXIT}")
  set(failed TRUE)
endif()
foreach(stream out err)
  if(stream STREQUAL "out")
    set(actual "${output}")
  else()
    set(actual "${errors}")
  endif()
  set(expected "")
  if(EXISTS "${EXPECTED}.${stream}")
    file(READ "${EXPECTED}.${stream}" expected)
  endif()
  if(NOT actual STREQUAL expected)
    message("standard ${stream} differs from ${EXPECTED}.${stream}\n--- expected\n${expected}--- actual\n${actual}---")
    set(failed TRUE)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "includecheck on ${ROOT} did not report what the fixture expects")
endif()
