# Precompiled headers: the standard and third-party headers nearly every unit includes, parsed once
# per build instead of once per unit. Two headers: one for the libraries and programs (built by
# portside_engine), one that adds GoogleTest for the test programs (built by portside_test_pch).
# Every other target reuses one of them, so all our targets must keep the same compile flags: a
# target whose flags make GCC ignore the header gets a warning (CMake adds -Winvalid-pch), an error
# in the ci build.
# Only what changes with the distribution goes here, never our own headers: editing one of ours must
# not rebuild everything.
option(PORTSIDE_PCH "Precompile the standard and third-party headers" ON)

set(PORTSIDE_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <limits> <map> <memory> <mutex> <optional> <set> <sstream> <stdexcept>
  <string> <string_view> <typeindex> <unordered_map> <utility> <variant> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp> <spdlog/spdlog.h>)

# portside_precompiled(TARGET): TARGET reuses the libraries' header.
function(portside_precompiled target)
  if(NOT PORTSIDE_PCH)
    return()
  endif()
  if(target STREQUAL "portside_engine")
    target_precompile_headers(portside_engine PRIVATE ${PORTSIDE_PCH_HEADERS})
  else()
    target_precompile_headers(${target} REUSE_FROM portside_engine)
  endif()
endfunction()

# portside_precompiled_test(TARGET): TARGET, a test program, reuses the tests' header.
function(portside_precompiled_test target)
  if(NOT PORTSIDE_PCH)
    return()
  endif()
  if(NOT TARGET portside_test_pch)
    # Built with what every test program compiles with: the runner's and GoogleTest's flags and
    # the folders the tests are told about.
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/portside_test_pch.cpp
      CONTENT "// The tests' precompiled header is built with this unit.\n")
    add_library(portside_test_pch OBJECT ${CMAKE_BINARY_DIR}/portside_test_pch.cpp)
    target_link_libraries(portside_test_pch PRIVATE portside_runner GTest::gtest GTest::gmock portside_warnings)
    target_precompile_headers(portside_test_pch PRIVATE ${PORTSIDE_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${target} REUSE_FROM portside_test_pch)
endfunction()
