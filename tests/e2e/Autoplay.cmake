# `portside --autoplay`: the autopilot plays from a fresh data folder and must complete what it
# plays: one level (LEVEL=M:N) or every level of both modes through the menus (LEVEL=all).
#   cmake -DPROGRAM=... -DROOT=... -DDATA=... -DLEVEL=M:N|all -P Autoplay.cmake
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${PROGRAM} --headless --content ${ROOT}/content --data-dir ${DATA} --autoplay ${LEVEL}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 600)
message("${_out}")
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "--autoplay ${LEVEL}: exit ${_rc}\n${_err}")
endif()
if(LEVEL STREQUAL "all")
  set(_levels "")
  foreach(_mode 0 1)
    foreach(_n RANGE 1 11)
      list(APPEND _levels "${_mode}:${_n}")
    endforeach()
  endforeach()
else()
  set(_levels ${LEVEL})
endif()
# One row a level: mode, level, vehicles, completed, time used, countdown, frames.
foreach(_level IN LISTS _levels)
  string(REPLACE ":" ";" _parts ${_level})
  list(GET _parts 0 _mode)
  list(GET _parts 1 _n)
  if(NOT _out MATCHES "\n +${_mode} +${_n} +[A-Za-z+]+ +completed +[0-9]+\\.[0-9][0-9] +[0-9]+\\.[0-9] +[0-9]+\n")
    message(FATAL_ERROR "--autoplay ${LEVEL}: no completed row for mode ${_mode} level ${_n}")
  endif()
endforeach()
