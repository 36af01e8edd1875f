# Replays a kept recording headless into a fresh data folder; the program itself compares the save
# file it ends with to the recorded one, byte for byte:
#   cmake -DHOUSE=<program> -DCONTENT=<content folder> -DRECORDING=<file> -DDATA=<fresh folder> -P ReplayRecording.cmake
# Passes when the program exits 0 saying "the save file is the recorded one".
cmake_minimum_required(VERSION 3.25)

foreach(var HOUSE CONTENT RECORDING DATA)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ReplayRecording.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")
execute_process(
  COMMAND "${HOUSE}" --headless --replay "${RECORDING}" --data-dir "${DATA}" --content-dir "${CONTENT}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 300)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "house exited with ${result}\n${errors}\n(after a deliberate change to the first levels or to how the game plays them, record anew: see README.md, \"Recording a bug\")")
endif()
if(NOT output MATCHES "the save file is the recorded one")
  message(FATAL_ERROR "expected the line '... the save file is the recorded one'")
endif()
