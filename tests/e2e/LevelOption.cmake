# `portside --level MODE:N`: good values start that level of the gameplay scene, bad ones give one
# line and exit 2 before anything runs.
#   cmake -DPROGRAM=... -DROOT=... -DDATA=... -P LevelOption.cmake
set(_good "0:1" "0:11" "1:1" "1:11")
set(_bad "2:1" "-1:3" "0:0" "0:12" "1:-1" "abc" "0" "0:" ":1" "0:1x" "0:1:2" " 0:1" "")

foreach(_value IN LISTS _good)
  file(REMOVE_RECURSE ${DATA})
  execute_process(COMMAND ${PROGRAM} --headless --frames 3 --content ${ROOT}/content --data-dir ${DATA} --events
      --level ${_value}
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 60)
  string(REGEX MATCH "^([01]):([0-9]+)$" _ "${_value}")
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "--level ${_value}: exit ${_rc}\n${_err}")
  endif()
  # the level's start event, and the level object of that mode active
  if(NOT _out MATCHES "\"name\":\"User_Started_${CMAKE_MATCH_2}\"")
    message(FATAL_ERROR "--level ${_value}: no User_Started_${CMAKE_MATCH_2}\n${_out}")
  endif()
  if(NOT _out MATCHES "\"name\":\"Level1\"")
    message(FATAL_ERROR "--level ${_value}: Level1 was not loaded\n${_out}")
  endif()
  # straight into the level: the first scene of the build list never loads
  if(_out MATCHES "\"index\":0,\"name\":\"Splash\"")
    message(FATAL_ERROR "--level ${_value}: the splash loaded before the level\n${_out}")
  endif()
endforeach()

foreach(_value IN LISTS _bad)
  file(REMOVE_RECURSE ${DATA})
  execute_process(COMMAND ${PROGRAM} --headless --frames 3 --content ${ROOT}/content --data-dir ${DATA}
      --level "${_value}"
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 60)
  if(NOT _rc EQUAL 2)
    message(FATAL_ERROR "--level '${_value}': exit ${_rc}, expected 2\n${_out}${_err}")
  endif()
  string(REGEX REPLACE "\n$" "" _line "${_err}")
  if(_line MATCHES "\n" OR NOT _line MATCHES "^portside: --level takes MODE:N")
    message(FATAL_ERROR "--level '${_value}': expected one line about --level, got:\n${_err}")
  endif()
  if(EXISTS ${DATA}/store.db)
    message(FATAL_ERROR "--level '${_value}': the game started before the value was refused")
  endif()
endforeach()

# content whose gameplay scene lacks the level: one line, exit 2
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${PROGRAM} --headless --frames 3 --content ${ROOT}/tests/game/gameplay/content
    --data-dir ${DATA} --level 0:9
  RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 60)
if(NOT _rc EQUAL 2 OR NOT _err MATCHES "^portside: --level: Level1 did not start level 9 of mode 0\n$")
  message(FATAL_ERROR "a missing level: exit ${_rc}\n${_err}")
endif()
