# How the three trees turn their sources into targets.
#
# Every tree keeps its unit tests beside the code (`*_test.cpp`), its benchmarks as `*_bench.cpp`
# and its fuzz targets as `*_fuzz.cpp`; everything else under `src` is library code. A name that
# ends in `_windows` or `_posix` before those suffixes (`process_windows.cpp`,
# `process_posix_test.cpp`) belongs to that platform's build only.

include(${CMAKE_CURRENT_LIST_DIR}/emulated_tests.cmake)

set(KELVO_WARNINGS -Wall -Wextra -Wpedantic)
# In optimised builds g++ 12 reports overlapping copies inside libstdc++'s own string code that
# cannot happen: GCC bug 105651 (std::string insert and replace, "literal" + std::string) and
# bug 105329. GCC 13 no longer does.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND KELVO_WARNINGS -Wno-restrict)
endif()
if(KELVO_WERROR)
  list(APPEND KELVO_WARNINGS -Werror)
endif()

if(WIN32)
  # Windows 10 API level; windows.h without its macros min/max and with the wide-character API.
  add_compile_definitions(_WIN32_WINNT=0x0A00 WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE)
  # kelvo.exe needs no DLL beyond the system's: the C++ run time and winpthread go in statically.
  add_link_options(-static)
  set(KELVO_OTHER_PLATFORM posix)
else()
  set(KELVO_OTHER_PLATFORM windows)
endif()

# The source tree as the test programs see it: Wine shows the host's root as drive Z.
if(WIN32 AND CMAKE_HOST_UNIX)
  set(KELVO_TEST_SOURCE_DIR "Z:${PROJECT_SOURCE_DIR}")
else()
  set(KELVO_TEST_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
endif()

if(KELVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Library code needs the coverage instrumentation too, or the fuzzers explore blind.
if(KELVO_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# kelvo_collect_sources(<out-library> <out-tests> <out-benches> <out-fuzzers> <dir>...)
function(kelvo_collect_sources out_lib out_tests out_benches out_fuzzers)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND all ${found})
  endforeach()
  list(FILTER all EXCLUDE REGEX "_${KELVO_OTHER_PLATFORM}(_test|_bench|_fuzz)?\\.cpp$")
  set(lib ${all})
  set(tests ${all})
  set(benches ${all})
  set(fuzzers ${all})
  list(FILTER lib EXCLUDE REGEX "_(test|bench|fuzz)\\.cpp$")
  list(FILTER tests INCLUDE REGEX "_test\\.cpp$")
  list(FILTER benches INCLUDE REGEX "_bench\\.cpp$")
  list(FILTER fuzzers INCLUDE REGEX "_fuzz\\.cpp$")
  set(${out_lib} ${lib} PARENT_SCOPE)
  set(${out_tests} ${tests} PARENT_SCOPE)
  set(${out_benches} ${benches} PARENT_SCOPE)
  set(${out_fuzzers} ${fuzzers} PARENT_SCOPE)
endfunction()

# kelvo_add_tree(<name> SOURCES <dirs> [INCLUDE <dir>] [DEPENDS <targets>] [EXCLUDE <regex>])
# Adds the static library <name>, and with tests enabled <name>_tests (one ctest entry per test),
# <name>_bench and one <file>_fuzz executable per fuzz target.
function(kelvo_add_tree name)
  cmake_parse_arguments(TREE "" "INCLUDE;EXCLUDE" "SOURCES;DEPENDS" ${ARGN})
  kelvo_collect_sources(lib tests benches fuzzers ${TREE_SOURCES})
  if(TREE_EXCLUDE)
    list(FILTER lib EXCLUDE REGEX "${TREE_EXCLUDE}")
  endif()

  if(lib)
    add_library(${name} STATIC ${lib})
    target_include_directories(${name} PUBLIC ${TREE_INCLUDE})
    target_link_libraries(${name} PUBLIC ${TREE_DEPENDS})
    target_compile_options(${name} PRIVATE ${KELVO_WARNINGS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${TREE_INCLUDE})
    target_link_libraries(${name} INTERFACE ${TREE_DEPENDS})
  endif()

  if(KELVO_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_options(${name}_tests PRIVATE ${KELVO_WARNINGS})
    if(CMAKE_CROSSCOMPILING_EMULATOR)
      kelvo_add_emulated_suites(${name}_tests ENVIRONMENT "KELVO_SOURCE_DIR=${KELVO_TEST_SOURCE_DIR}")
    else()
      # Listing the tests of a sanitized build can take longer than the default 5 seconds on a
      # busy machine.
      gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 120 ENVIRONMENT "KELVO_SOURCE_DIR=${KELVO_TEST_SOURCE_DIR}")
    endif()
  endif()

  # Benchmarks are measured on Linux only.
  if(KELVO_TESTS AND benches AND NOT WIN32)
    add_executable(${name}_bench ${benches})
    target_link_libraries(${name}_bench PRIVATE ${name} benchmark::benchmark_main)
    target_compile_options(${name}_bench PRIVATE ${KELVO_WARNINGS})
  endif()

  if(KELVO_FUZZ)
    foreach(fuzzer IN LISTS fuzzers)
      # Named after the tree too: two trees may each have a reader_fuzz.cpp.
      get_filename_component(fuzzer_file ${fuzzer} NAME_WE)
      set(fuzzer_name ${name}_${fuzzer_file})
      add_executable(${fuzzer_name} ${fuzzer})
      target_link_libraries(${fuzzer_name} PRIVATE ${name})
      target_compile_options(${fuzzer_name} PRIVATE -fsanitize=fuzzer)
      target_link_options(${fuzzer_name} PRIVATE -fsanitize=fuzzer)
    endforeach()
  endif()
endfunction()
