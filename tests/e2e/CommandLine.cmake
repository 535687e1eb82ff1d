cmake_policy(SET CMP0007 NEW)
# Command-line values the game refuses: one line naming the option and what it takes, exit 2, and
# nothing started.   cmake -DPROGRAM=... -DROOT=... -DDATA=... -P CommandLine.cmake
# Each row: option|value|what the one line must say.
set(_rows
  "--width|-1|--width takes a whole number from 1 to 16384, not '-1'"
  "--width|abc|--width takes a whole number from 1 to 16384, not 'abc'"
  "--width||--width takes a whole number from 1 to 16384, not ''"
  "--width|0|--width takes a whole number from 1 to 16384, not '0'"
  "--width|16385|--width takes a whole number from 1 to 16384, not '16385'"
  "--height|-1|--height takes a whole number from 1 to 16384, not '-1'"
  "--height|abc|--height takes a whole number from 1 to 16384, not 'abc'"
  "--height||--height takes a whole number from 1 to 16384, not ''"
  "--height|99999999999999999999|--height takes a whole number from 1 to 16384, not '99999999999999999999'"
  "--frames|-1|--frames takes a whole number from 0 to 1000000, not '-1'"
  "--autoplay|2:1|--autoplay takes all or MODE:N, a mode of 0 or 1 and a level from 1 to 11, not '2:1'"
  "--autoplay|0:12|--autoplay takes all or MODE:N, a mode of 0 or 1 and a level from 1 to 11, not '0:12'"
  "--autoplay|All|--autoplay takes all or MODE:N, a mode of 0 or 1 and a level from 1 to 11, not 'All'"
  "--autoplay||--autoplay takes all or MODE:N, a mode of 0 or 1 and a level from 1 to 11, not ''"
  "--soak|0|--soak takes game seconds above 0 and up to 1000000, not '0'"
  "--soak|1h|--soak takes game seconds above 0 and up to 1000000, not '1h'"
)
foreach(_row IN LISTS _rows)
  string(REPLACE "|" ";" _parts "${_row}")
  list(GET _parts 0 _option)
  list(GET _parts 1 _value)
  list(GET _parts 2 _says)
  file(REMOVE_RECURSE ${DATA})
  execute_process(COMMAND ${PROGRAM} --headless --frames 1 --data-dir ${DATA} ${_option} "${_value}"
    RESULT_VARIABLE _rc ERROR_VARIABLE _err OUTPUT_QUIET TIMEOUT 60)
  string(REGEX REPLACE "\n.*" "" _first "${_err}")
  if(NOT _rc EQUAL 2 OR NOT _first STREQUAL "portside: ${_says}")
    message(FATAL_ERROR "${_option} '${_value}': exit ${_rc}, expected 2 and 'portside: ${_says}', got:\n${_err}")
  endif()
  if(EXISTS ${DATA}/store.db)
    message(FATAL_ERROR "${_option} '${_value}': the game started before the value was refused")
  endif()
endforeach()

# --autoplay plays on its own: with a script or a level it is refused before anything starts.
foreach(_with "--level;0:1" "--script;-" "--soak;60")
  file(REMOVE_RECURSE ${DATA})
  execute_process(COMMAND ${PROGRAM} --headless --data-dir ${DATA} --autoplay 0:1 ${_with}
    RESULT_VARIABLE _rc ERROR_VARIABLE _err OUTPUT_QUIET INPUT_FILE /dev/null TIMEOUT 60)
  if(NOT _rc EQUAL 2 OR NOT _err MATCHES "^portside: --(autoplay|soak) plays on its own" OR EXISTS ${DATA}/store.db)
    message(FATAL_ERROR "--autoplay with ${_with}: exit ${_rc}, expected 2 and one line, got:\n${_err}")
  endif()
endforeach()

# --keys where the data folder cannot be made (under a plain file): one line, exit 2.
execute_process(COMMAND ${PROGRAM} --has-window RESULT_VARIABLE _window)
if(_window EQUAL 0)
  file(REMOVE_RECURSE ${DATA})
  file(WRITE ${DATA}/plain "not a folder")
  execute_process(COMMAND ${PROGRAM} --keys --data-dir ${DATA}/plain/portside
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 60)
  string(REGEX REPLACE "\n$" "" _line "${_err}")
  if(NOT _rc EQUAL 2 OR _line MATCHES "\n" OR NOT _line MATCHES "^portside: .*plain")
    message(FATAL_ERROR "--keys with no data folder: exit ${_rc}, expected 2 and one line naming it, got:\n${_err}")
  endif()
endif()
