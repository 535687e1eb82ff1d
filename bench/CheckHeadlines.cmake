# Runs `portside-bench all --quick` and checks its standard output: one headline a line, every area
# in order, each `AREA LABEL: FIGURE` in plain text with a positive figure. The render area comes
# last and only where it could run: without a display or a renderer it reports itself skipped.
#   cmake -DBENCH=path/to/portside-bench -P CheckHeadlines.cmake
set(_expected
  "core ns/call"
  "store ours/durable-rename"
  "load ms"
  "physics ours/raw"
  "tweens ours/tweeny"
  "frame % of 16.67 ms"
  "radar us/pass"
  "autoplay sim-s/s")
set(_skippable "render fps")

execute_process(COMMAND ${BENCH} all --quick
  OUTPUT_VARIABLE _out ERROR_VARIABLE _err RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "portside-bench all --quick exited with ${_rc}\n${_err}")
endif()

string(REGEX REPLACE "\n$" "" _out "${_out}")
string(REPLACE "\n" ";" _lines "${_out}")
list(LENGTH _lines _count)
list(LENGTH _expected _wanted)
if(_count GREATER _wanted)
  list(APPEND _expected ${_skippable})
  list(LENGTH _expected _wanted)
elseif(_err MATCHES "all: render skipped")
  message(STATUS "render skipped: no display or no renderer in this build")
endif()
if(NOT _count EQUAL _wanted)
  message(FATAL_ERROR "expected ${_wanted} headlines, got ${_count}:\n${_out}")
endif()

# A figure: digits with an optional fraction or exponent, and at least one non-zero digit before
# any exponent.
set(_number "([0-9]+(\\.[0-9]+)?(e[-+][0-9]+)?)")
foreach(_i RANGE 1 ${_wanted})
  math(EXPR _at "${_i} - 1")
  list(GET _lines ${_at} _line)
  list(GET _expected ${_at} _name)
  string(ASCII 27 _escape)
  string(FIND "${_line}" "${_escape}" _escapeAt)
  if(NOT _escapeAt EQUAL -1)
    message(FATAL_ERROR "headline carries an escape code: ${_line}")
  endif()
  if(NOT _line MATCHES "^${_name}: ${_number}$")
    message(FATAL_ERROR "line ${_i} should read '${_name}: FIGURE', reads '${_line}'")
  endif()
  string(REGEX REPLACE "e.*" "" _mantissa "${CMAKE_MATCH_1}")
  if(NOT _mantissa MATCHES "[1-9]")
    message(FATAL_ERROR "headline is zero: ${_line}")
  endif()
  message(STATUS "${_line}")
endforeach()
