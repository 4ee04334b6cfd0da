# Helpers shared by every folder's CMakeLists.
include_guard(GLOBAL)

# Precompiled headers: the standard headers nearly every unit parses (and, for the tests,
# GoogleTest) are parsed once per build instead of once per unit. Each is built once in its own
# target and reused, so a target that uses one compiles with the global options only, as
# vd_library and vd_test targets do. With clang, for every unit: a third to a half of a unit's
# time. With g++ only for the tests, whose units each parse GoogleTest (a sixth of a test unit's
# time at -O2); its headers are large (a hundred megabytes), and loading one costs a batched
# library unit what it saves.
find_package(GTest REQUIRED)

# Options for the test programs' own units (and their precompiled header) after the tree's: the
# AddressSanitizer tree compiles them without optimisation, which takes two fifths off a test
# unit's time there; the sanitizers check them as well, and the libraries keep the tree's options.
set(VD_TEST_OPTIONS "" CACHE STRING "Compiler options for the test programs' own units")
separate_arguments(VD_TEST_OPTIONS_LIST UNIX_COMMAND "${VD_TEST_OPTIONS}")
set(VD_PCH_STD
    <algorithm> <array> <atomic> <chrono> <condition_variable> <cstdint> <cstring> <deque>
    <functional> <map> <memory> <mutex> <optional> <set> <span> <string> <string_view> <thread>
    <unordered_map> <utility> <vector>)
set(vd_pchs)
if(NOT CMAKE_DISABLE_PRECOMPILE_HEADERS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang|GNU")
  # Written only when it changes, so that configuring again rebuilds nothing.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/vd_pch.cpp CONTENT "// The precompiled headers' own unit.\n")
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_library(vd_pch_std OBJECT ${CMAKE_BINARY_DIR}/vd_pch.cpp)
    target_precompile_headers(vd_pch_std PRIVATE ${VD_PCH_STD})
    list(APPEND vd_pchs vd_pch_std)
  endif()
  add_library(vd_pch_test OBJECT ${CMAKE_BINARY_DIR}/vd_pch.cpp)
  target_link_libraries(vd_pch_test PRIVATE GTest::gtest)
  target_precompile_headers(vd_pch_test PRIVATE ${VD_PCH_STD} <filesystem> <fstream> <gtest/gtest.h>)
  target_compile_options(vd_pch_test PRIVATE ${VD_TEST_OPTIONS_LIST})
  list(APPEND vd_pchs vd_pch_test)
endif()
# A unit waits for the header through these (see vd_use_pch).
foreach(pch ${vd_pchs})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(file ${CMAKE_BINARY_DIR}/CMakeFiles/${pch}.dir/cmake_pch.hxx.pch)
  else()
    set(file ${CMAKE_BINARY_DIR}/CMakeFiles/${pch}.dir/cmake_pch.hxx.gch)
  endif()
  add_custom_target(${pch}_ready DEPENDS ${file})
  add_dependencies(${pch}_ready ${pch})
  if(VD_CCACHE)
    # Compiled without the cache; each header's checksum stands in for its bytes, which name the
    # folder it was built in, in the keys of the units that use it: see cmake/pch-sum.
    set_target_properties(${pch} PROPERTIES
      CXX_COMPILER_LAUNCHER "${CMAKE_SOURCE_DIR}/cmake/pch-sum;${CMAKE_SOURCE_DIR}")
  endif()
endforeach()

# vd_use_pch(target pch): the target's C++ units include the precompiled header of the target
# pch. Unlike REUSE_FROM, which names it by its absolute path, the options name it relative to the
# build tree, where every unit compiles: so the command lines, and ccache's keys, are the same in
# a clone in another folder.
function(vd_use_pch target pch)
  if(NOT TARGET ${pch})
    return()
  endif()
  set(header CMakeFiles/${pch}.dir/cmake_pch.hxx)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(built ${header}.pch)
    target_compile_options(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:-Winvalid-pch;SHELL:-Xclang -include-pch -Xclang ${built};SHELL:-Xclang -include -Xclang ${header}>")
  else()
    # g++ takes the built header beside the one included, from the folder it compiles in. Code
    # inlined from a precompiled system header is no longer exempt from the copy-size checks of
    # g++ 12.2, which report std::string's own copy in char_traits.h in nine of the test units;
    # the libraries, compiled without the header, keep them.
    set(built ${header}.gch)
    target_compile_options(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:-Winvalid-pch;SHELL:-include ${header};-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread>")
  endif()
  # The header is built first, and a new one rebuilds the units. Batched units are made at
  # generation and carry no source property, so the order comes from a target that stands for
  # the header itself: a dependency on the header's own target orders nothing before a unit.
  add_dependencies(${target} ${pch}_ready)
  get_target_property(sources ${target} SOURCES)
  set_property(SOURCE ${sources} TARGET_DIRECTORY ${target} APPEND PROPERTY
    OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/${built})
endfunction()

# A library's sources compile together in batches, each batch one unit: the project's headers,
# and the inline functions and templates every unit instantiates, are compiled once per batch
# instead of once per file. Test programs compile file by file. A file-local name meets every
# other file's of its library in some batch, whatever the size: scripts/check-unity compiles each
# library as one unit to find the two that collide.
set(VD_UNITY_BATCH 8 CACHE STRING
    "Sources of a library compiled together as one unit (1: each file alone; 0: the whole library)")

# vd_unity(target): the target's sources compile in batches of VD_UNITY_BATCH.
function(vd_unity target)
  if(NOT VD_UNITY_BATCH EQUAL 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VD_UNITY_BATCH})
  endif()
endfunction()

# vd_compile_alone(REASON text FILES sources...): sources of this folder's targets that each
# compile as a unit of their own, never in a batch; the reason names what of theirs (a system
# header's macro, say) would reach the other files of a batch. A file-local name that meets
# another file's is renamed or given one home instead.
function(vd_compile_alone)
  cmake_parse_arguments(A "" "REASON" "FILES" ${ARGN})
  if(NOT A_REASON OR NOT A_FILES)
    message(FATAL_ERROR "vd_compile_alone(REASON text FILES sources...): say why the files cannot share a batch")
  endif()
  set_source_files_properties(${A_FILES} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# vd_library(name SOURCES ... DEPS ...): a static library rooted at the source tree.
function(vd_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;SYSTEM_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_SYSTEM_DEPS})
  vd_use_pch(${name} vd_pch_std)
  vd_unity(${name})
endfunction()

# The ThreadSanitizer build builds only this target: the threaded tests and what they need.
add_custom_target(vd_threaded_tests)

# vd_test(name SOURCES ... DEPS ... [THREADED] [LABELS ...] [TIMEOUT s] [SHARDS n]):
# a GoogleTest executable registered with CTest. THREADED tests also run in the
# ThreadSanitizer build; with VD_THREADED_ONLY nothing else is built. The label peers marks a
# test that starts a real server (icecast2, SMTP, Xvfb, PulseAudio): scripts/test retries those.
# SHARDS splits a program whose cases take minutes in all into n CTest tests, name.1 to name.n,
# each running every n-th case (GoogleTest's sharding), so that they run side by side. COST is
# about the seconds a test (each shard) takes in the slowest tree: CTest starts the costliest
# first, which it learns from earlier runs but a fresh tree has none of, and a long test started
# last would hold up the whole phase.
function(vd_test name)
  cmake_parse_arguments(A "THREADED" "TIMEOUT;SHARDS;COST" "SOURCES;DEPS;LABELS" ${ARGN})
  # A test that names the Xvfb starter's source links the library built from it once instead:
  # compiled into each of some twenty tests it cost a unit apiece.
  set(own_sources ${A_SOURCES})
  list(FILTER own_sources EXCLUDE REGEX "(^|/)Xvfb\\.cpp$")
  set(uses_xvfb FALSE)
  if(NOT own_sources STREQUAL A_SOURCES AND TARGET vd_test_xvfb)
    set(uses_xvfb TRUE)
    set(A_SOURCES ${own_sources})
    list(APPEND A_DEPS vd_test_xvfb)
  endif()
  if(VD_THREADED_ONLY AND NOT A_THREADED)
    # Defined, so that a folder's own settings for the test still apply, but never built or run.
    add_executable(${name} EXCLUDE_FROM_ALL ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_DEPS} vd_test_support GTest::gtest GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} vd_test_support GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${VD_TEST_OPTIONS_LIST})
  vd_use_pch(${name} vd_pch_test)
  set(labels ${A_LABELS})
  # A test that builds the Xvfb starter or the icecast2 kit starts a real peer; others that do
  # (the SMTP tests) say LABELS peers themselves.
  if(uses_xvfb OR A_SOURCES MATCHES "Xvfb\\.cpp" OR "vd_cast_testkit" IN_LIST A_DEPS)
    list(APPEND labels peers)
    list(REMOVE_DUPLICATES labels)
  endif()
  if(A_THREADED)
    list(APPEND labels threaded)
    add_dependencies(vd_threaded_tests ${name})
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set(tests ${name})
  if(A_SHARDS)
    set(tests)
    foreach(shard RANGE 1 ${A_SHARDS})
      math(EXPR index "${shard} - 1")
      add_test(NAME ${name}.${shard} COMMAND ${name} WORKING_DIRECTORY ${VD_OUTPUT_DIR})
      set_tests_properties(${name}.${shard} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${index}")
      list(APPEND tests ${name}.${shard})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${VD_OUTPUT_DIR})
  endif()
  set_tests_properties(${tests} PROPERTIES TIMEOUT ${A_TIMEOUT} LABELS "${labels}")
  if(A_COST)
    set_tests_properties(${tests} PROPERTIES COST ${A_COST})
  endif()
  if("peers" IN_LIST labels)
    # The set-up installs every peer: a test that skipped for want of one shows a broken set-up.
    set_tests_properties(${tests} PROPERTIES FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  endif()
endfunction()

# vd_fuzz(name SOURCES ... DEPS ... CORPUS dir [SECONDS n]): a libFuzzer target,
# run by CTest for a short, bounded time over its seed corpus. Without libFuzzer (fuzzing off,
# or a compiler other than clang) the target runs once over each seed as a plain test.
function(vd_fuzz name)
  cmake_parse_arguments(A "" "CORPUS;SECONDS" "SOURCES;DEPS" ${ARGN})
  if(VD_THREADED_ONLY)
    return()
  endif()
  if(NOT VD_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # The corpus runner's main, compiled once for every target instead of once in each.
    if(NOT TARGET vd_fuzz_corpus_main)
      add_library(vd_fuzz_corpus_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/FuzzCorpusMain.cpp)
    endif()
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_DEPS} vd_fuzz_corpus_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    add_test(NAME ${name} COMMAND ${name} ${A_CORPUS})
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 LABELS "fuzz;corpus")
    return()
  endif()
  if(NOT A_SECONDS)
    set(A_SECONDS 15)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set(work ${CMAKE_BINARY_DIR}/fuzz/${name})
  file(MAKE_DIRECTORY ${work})
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${A_SECONDS} -rss_limit_mb=1024 -timeout=10
                   -artifact_prefix=${work}/ ${work} ${A_CORPUS}
           WORKING_DIRECTORY ${work})
  # The run itself is bounded by -max_total_time; the first pass over a corpus that earlier runs
  # grew is not, and takes minutes on a saturated machine.
  # Started among the first, as it takes its seconds whatever else runs (see vd_test's COST).
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS fuzz COST ${A_SECONDS})
endfunction()

# vd_bench(name SOURCES ... DEPS ...): a Google Benchmark program, built on request, never a test.
function(vd_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT VD_BENCH)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} vd_test_support benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()
include(Embed)
