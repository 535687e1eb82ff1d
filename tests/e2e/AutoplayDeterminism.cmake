# The same level autoplayed by two processes with the same seed ends on the same world hash, chained
# over every frame (--autoplay-hash): nothing in the play depends on addresses, threads or the clock.
#   cmake -DPROGRAM=... -DROOT=... -DDATA=... -DLEVELS="M:N;..." -P AutoplayDeterminism.cmake
foreach(_level IN LISTS LEVELS)
  set(_hashes "")
  foreach(_run a b)
    file(REMOVE_RECURSE ${DATA}/${_run})
    execute_process(COMMAND ${PROGRAM} --headless --content ${ROOT}/content --data-dir ${DATA}/${_run}
        --autoplay ${_level} --autoplay-hash --seed 7
      RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err TIMEOUT 300)
    if(NOT _rc EQUAL 0 OR NOT _out MATCHES "world hash: ([0-9a-f]+)")
      message(FATAL_ERROR "--autoplay ${_level} --autoplay-hash: exit ${_rc}\n${_out}${_err}")
    endif()
    list(APPEND _hashes ${CMAKE_MATCH_1})
  endforeach()
  list(GET _hashes 0 _first)
  list(GET _hashes 1 _second)
  if(NOT _first STREQUAL _second)
    message(FATAL_ERROR "--autoplay ${_level}: two runs ended on different worlds: ${_first} and ${_second}")
  endif()
  message(STATUS "${_level}: ${_first} twice")
endforeach()
