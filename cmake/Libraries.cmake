# The project's own code compiles with these; third-party headers come in as system includes and
# stay quiet. WERROR=ON (what CI builds) turns every warning into an error.
set(DUEL_WARNINGS -Wall -Wextra -Wshadow -Wconversion -Wdouble-promotion -Wnon-virtual-dtor -Wold-style-cast
                  -Woverloaded-virtual)
if(WERROR)
  list(APPEND DUEL_WARNINGS -Werror)
endif()
# A unity build includes each source into its batch, so GCC takes it for a header and warns of
# every test fixture or helper in an anonymous namespace that a type of the file derives from.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND DUEL_WARNINGS -Wno-subobject-linkage)
endif()

# The warnings of the project's own targets.
function(duel_warnings name)
  target_compile_options(${name} PRIVATE ${DUEL_WARNINGS})
endfunction()

# One library per folder: its sources are every .cpp below it except tests/, and its tests
# (tests/*.cpp) make one executable run by ctest.
function(duel_library name)
  cmake_parse_arguments(ARG "" "TEST_SHARDS" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tests/")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    duel_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  duel_tests(${name} SHARDS ${ARG_TEST_SHARDS})
endfunction()

# The environment of test entry TEST in OUT: no display or sound device, the sanitizers' options,
# and a data folder of the entry's own in the build tree, so that what a test saves without naming
# a profile never reaches the player's, nor one a test running beside it uses.
function(duel_test_environment out test)
  set(${out} "${DUEL_TEST_ENVIRONMENT};XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/${test}" PARENT_SCOPE)
endfunction()

# Test code is compiled lighter than the code it tests: it needs no speed of its own (the libraries
# it calls keep theirs), and most of a fresh build's time went into optimising it. The heavy headers
# every test file reads are precompiled once per test program.
function(duel_test_program name)
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    target_compile_options(${name} PRIVATE -O1)
  endif()
  if(NOT FUZZ)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <nlohmann/json.hpp> <filesystem> <functional> <map>
                              <memory> <optional> <string> <string_view> <vector>)
  endif()
endfunction()

# SHARDS N splits a long test program into N ctest entries (<name>-1 … <name>-N), each running every
# Nth test, so a parallel ctest spreads it over N cores.
function(duel_tests name)
  cmake_parse_arguments(ARG "" "SHARDS" "" ${ARGN})
  if(NOT BUILD_TESTING)
    return()
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT test_sources)
    return()
  endif()
  add_executable(${name}_tests ${test_sources})
  target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest GTest::gmock GTest::gtest_main)
  duel_warnings(${name}_tests)
  duel_test_program(${name}_tests)
  # Tests never need a display; a hung test fails instead of holding the run.
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name}_tests)
    duel_test_environment(environment ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    math(EXPR number "${shard} + 1")
    add_test(NAME ${name}-${number} COMMAND ${name}_tests)
    duel_test_environment(environment ${name}-${number})
    set_tests_properties(${name}-${number} PROPERTIES
                         ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}"
                         TIMEOUT 600)
  endforeach()
endfunction()

# A fuzz entry point (LLVMFuzzerTestOneInput in SOURCES) and its seed corpus. Every build with tests
# replays the corpus once through the entry point (test TEST); a FUZZ build also offers the
# libFuzzer executable NAME, built on demand.
function(duel_fuzz_target name)
  cmake_parse_arguments(ARG "" "TEST" "SOURCES;DEPS;CORPUS;DEFINES" ${ARGN})
  if(BUILD_TESTING)
    add_executable(${ARG_TEST}_replay ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tools/fuzz/CorpusReplay.cpp)
    target_link_libraries(${ARG_TEST}_replay PRIVATE ${ARG_DEPS})
    target_compile_definitions(${ARG_TEST}_replay PRIVATE ${ARG_DEFINES})
    duel_warnings(${ARG_TEST}_replay)
    if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
      target_compile_options(${ARG_TEST}_replay PRIVATE -O1)
    endif()
    add_test(NAME ${ARG_TEST} COMMAND ${ARG_TEST}_replay ${ARG_CORPUS})
    duel_test_environment(environment ${ARG_TEST})
    set_tests_properties(${ARG_TEST} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
  endif()
  if(FUZZ)
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  endif()
endfunction()
