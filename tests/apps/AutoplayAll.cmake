# Plays every level from a fresh save with the headless bot, then reads the save file it leaves:
#   cmake -DHOUSE=<program> -DCONTENT=<content folder> -DDATA=<fresh folder> -P AutoplayAll.cmake
# Passes when the program exits 0, reports "autoplay: N won, 0 failed" with N the levels from
# index 1 to the end of the list, and the save file counts N games won and shows level N + 1.
cmake_minimum_required(VERSION 3.25)

foreach(var HOUSE CONTENT DATA)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "AutoplayAll.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")

file(READ "${CONTENT}/levels.json" levels_text)
string(JSON level_count LENGTH "${levels_text}" levels)
math(EXPR expected_won "${level_count} - 1")

execute_process(
  COMMAND "${HOUSE}" --headless --autoplay all --data-dir "${DATA}" --content-dir "${CONTENT}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 300)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "house exited with ${result}\n${errors}")
endif()
if(NOT output MATCHES "autoplay: ${expected_won} won, 0 failed")
  message(FATAL_ERROR "expected the line 'autoplay: ${expected_won} won, 0 failed'")
endif()

set(save "${DATA}/Save.dat")
if(NOT EXISTS "${save}")
  message(FATAL_ERROR "no save file at ${save}")
endif()
file(READ "${save}" save_text)
string(JSON games_won ERROR_VARIABLE json_error GET "${save_text}" "Orvo.Game.GamesWon")
if(json_error)
  message(FATAL_ERROR "Save.dat: Orvo.Game.GamesWon: ${json_error}")
endif()
string(JSON highest ERROR_VARIABLE json_error GET "${save_text}" "Orvo.Level.HighestLevelNumber")
if(json_error)
  message(FATAL_ERROR "Save.dat: Orvo.Level.HighestLevelNumber: ${json_error}")
endif()
math(EXPR expected_highest "${expected_won} + 1")
if(NOT games_won EQUAL expected_won)
  message(FATAL_ERROR "Save.dat: Orvo.Game.GamesWon is ${games_won}, expected ${expected_won}")
endif()
if(NOT highest EQUAL expected_highest)
  message(FATAL_ERROR "Save.dat: Orvo.Level.HighestLevelNumber is ${highest}, expected ${expected_highest}")
endif()
message("Save.dat: ${games_won} games won, highest level ${highest}")
