# The bot plays three levels from a fresh save headless; the analytics file in the data folder must
# then hold, in order, a started and a completed report for levels 1, 2 and 3, all of one session:
#   cmake -DHOUSE=<program> -DCONTENT=<content folder> -DDATA=<fresh folder> -P AutoplayAnalytics.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var HOUSE CONTENT DATA)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "AutoplayAnalytics.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${DATA}")
file(MAKE_DIRECTORY "${DATA}")

execute_process(
  COMMAND "${HOUSE}" --headless --autoplay 3 --data-dir "${DATA}" --content-dir "${CONTENT}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  TIMEOUT 300)
message("${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "house exited with ${result}\n${errors}")
endif()

set(analytics "${DATA}/Analytics.jsonl")
if(NOT EXISTS "${analytics}")
  message(FATAL_ERROR "no analytics file at ${analytics}")
endif()
file(STRINGS "${analytics}" lines)
set(seen "")
set(session "")
foreach(line IN LISTS lines)
  string(JSON kind ERROR_VARIABLE json_error GET "${line}" kind)
  if(json_error)
    message(FATAL_ERROR "Analytics.jsonl: not a report: '${line}': ${json_error}")
  endif()
  string(JSON level GET "${line}" level)
  string(JSON line_session GET "${line}" session)
  string(JSON time GET "${line}" time)
  if(session STREQUAL "")
    set(session "${line_session}")
  elseif(NOT session STREQUAL line_session)
    message(FATAL_ERROR "Analytics.jsonl: two sessions in one run: ${session}, ${line_session}")
  endif()
  list(APPEND seen "${kind} ${level}")
endforeach()
set(expected "started 1;completed 1;started 2;completed 2;started 3;completed 3")
if(NOT seen STREQUAL expected)
  message(FATAL_ERROR "Analytics.jsonl holds '${seen}', expected '${expected}'")
endif()
message("Analytics.jsonl: ${seen} (session ${session})")
