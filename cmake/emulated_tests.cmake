# Unit tests of a cross build run under CMAKE_CROSSCOMPILING_EMULATOR, whose start is costly (Wine
# takes a good part of a second): one ctest entry per test suite instead of one per test keeps the
# starts few, and a failure is still named by its suite (and by the test in the output).

# kelvo_add_emulated_suites(<target> [ENVIRONMENT <name=value>...])
# Lists the suites when ctest starts (the executable must run for that) and adds one test per suite.
function(kelvo_add_emulated_suites target)
  cmake_parse_arguments(SUITES "" "" "ENVIRONMENT" ${ARGN})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT "\
set(SUITES_TARGET \"${target}\")
set(SUITES_EXECUTABLE \"$<TARGET_FILE:${target}>\")
set(SUITES_EMULATOR \"${CMAKE_CROSSCOMPILING_EMULATOR}\")
set(SUITES_ENVIRONMENT \"${SUITES_ENVIRONMENT}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/emulated_tests_register.cmake\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
