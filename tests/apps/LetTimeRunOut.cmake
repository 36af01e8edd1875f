# The bot loses the first timed level once by the clock, presses the failed window's retry button
# and wins it on the second try; then the save file's counters must tell the same story:
#   cmake -DHOUSE=<program> -DCONTENT=<content folder> -DDATA=<fresh folder> -P LetTimeRunOut.cmake
# From a fresh save the bot plays from level 1 up to and including the first level with seconds.
cmake_minimum_required(VERSION 3.25)

foreach(var HOUSE CONTENT DATA)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "LetTimeRunOut.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")

# The first timed level's index and id; the game starts a fresh save at index 1.
file(READ "${CONTENT}/levels.json" levels_text)
string(JSON level_count LENGTH "${levels_text}" levels)
set(timed -1)
math(EXPR last "${level_count} - 1")
foreach(i RANGE 1 ${last})
  string(JSON seconds GET "${levels_text}" levels ${i} seconds)
  if(seconds GREATER 0)
    set(timed ${i})
    string(JSON timed_id GET "${levels_text}" levels ${i} id)
    break()
  endif()
endforeach()
if(timed LESS 0)
  message(FATAL_ERROR "levels.json has no timed level")
endif()

execute_process(
  COMMAND "${HOUSE}" --headless --autoplay ${timed} --let-time-run-out --data-dir "${DATA}" --content-dir "${CONTENT}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 300)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "house exited with ${result}\n${errors}")
endif()
foreach(line
    "level ${timed} \\(id ${timed_id}\\): lost on purpose: the [0-9]+ s ran out; retrying"
    "level ${timed} \\(id ${timed_id}\\): won in"
    "autoplay: ${timed} won, 0 failed"
    "autoplay: 1 lost on purpose by the clock and retried")
  if(NOT output MATCHES "${line}")
    message(FATAL_ERROR "expected a line matching '${line}'")
  endif()
endforeach()
# The failure comes before the win of the same level, and only once.
string(FIND "${output}" "(id ${timed_id}): lost on purpose" lost_at)
string(FIND "${output}" "(id ${timed_id}): won in" won_at)
if(NOT lost_at LESS won_at)
  message(FATAL_ERROR "the level was won before it was lost")
endif()
string(REGEX MATCHALL "lost on purpose: " losses "${output}")
list(LENGTH losses loss_count)
if(NOT loss_count EQUAL 1)
  message(FATAL_ERROR "expected one level lost by the clock, saw ${loss_count}")
endif()

set(save "${DATA}/Save.dat")
if(NOT EXISTS "${save}")
  message(FATAL_ERROR "no save file at ${save}")
endif()
file(READ "${save}" save_text)
# Every level played is one game started, the retry another; one failure; each level won once.
math(EXPR expected_started "${timed} + 1")
math(EXPR expected_next "${timed} + 1")
foreach(pair
    "Orvo.Game.GamesStarted=${expected_started}"
    "Orvo.Game.GamesWon=${timed}"
    "Orvo.Game.GamesFailed=1"
    "Orvo.Level.HighestLevelNumber=${expected_next}"
    "Orvo.Level.CurrentLevelNumber=${expected_next}")
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 key)
  list(GET parts 1 expected)
  string(JSON value ERROR_VARIABLE json_error GET "${save_text}" "${key}")
  if(json_error)
    message(FATAL_ERROR "Save.dat: ${key}: ${json_error}")
  endif()
  if(NOT value EQUAL expected)
    message(FATAL_ERROR "Save.dat: ${key} is ${value}, expected ${expected}")
  endif()
endforeach()
# The state history, for whoever reads the log.
string(JSON history ERROR_VARIABLE json_error GET "${save_text}" "Orvo.Game.History")
message("Save.dat: ${timed} won, 1 failed, ${expected_started} started; history ${history}")
