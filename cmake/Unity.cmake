# Unity builds: each source folder of a target compiles as one translation unit. Most of a file's
# compile time goes to the headers it shares with its siblings (spdlog, nlohmann-json, gtest, the
# engine's type templates), so one unit per folder parses and optimises them once instead of once a
# file. -DPORTSIDE_UNITY=OFF compiles file by file, quicker when editing one file over and over.
option(PORTSIDE_UNITY "Compile each source folder of a target as one unit" ON)

# Files whose file-local names (anonymous namespaces, statics) clash with a sibling's in the same
# folder compile on their own. Paths from the project root. Only benchmark and test programs are
# here: each keeps its own small helpers (options, fixtures, medians) by the same names, which is
# clearer than prefixing them. Shipped code gives a shared helper one home instead.
set(PORTSIDE_UNITY_APART
  bench/PhysicsBench.cpp
  bench/StoreBench.cpp
  bench/TweenBench.cpp
  tests/engine/content/SceneLoaderTest.cpp
  tests/engine/core/SceneTest.cpp
  tests/game/levels/RingTest.cpp
)

# portside_unity(TARGET): groups TARGET's sources by folder.
function(portside_unity target)
  if(NOT PORTSIDE_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  get_target_property(_sources ${target} SOURCES)
  foreach(source IN LISTS _sources)
    get_filename_component(_path ${source} ABSOLUTE)
    if(NOT _path MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH _relative ${PROJECT_SOURCE_DIR} ${_path})
    if(_relative IN_LIST PORTSIDE_UNITY_APART)
      continue()  # no group: compiled alone
    endif()
    get_filename_component(_folder ${_relative} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${_folder}" _group)
    set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${_group})
  endforeach()
endfunction()
