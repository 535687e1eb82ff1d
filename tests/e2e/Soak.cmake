# `portside --soak`: the autopilot plays every level in turn for a stretch of game time; the peak
# memory at the end must be within 5% of that after the first level. Ten minutes of game time
# normally, the full hour with PORTSIDE_LONG_TESTS=1.
#   cmake -DPROGRAM=... -DROOT=... -DDATA=... -P Soak.cmake
set(_seconds 600)
if("$ENV{PORTSIDE_LONG_TESTS}" STREQUAL "1")
  set(_seconds 3600)
endif()
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${PROGRAM} --content ${ROOT}/content --data-dir ${DATA} --soak ${_seconds}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 1200)
message("${_out}")
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "--soak ${_seconds}: exit ${_rc}\n${_out}${_err}")
endif()
if(NOT _out MATCHES "soak: [0-9]+ levels \\(0 not completed\\), [0-9]+ s simulated")
  message(FATAL_ERROR "--soak ${_seconds}: no summary line\n${_out}")
endif()
