# Read by ctest through kelvo_add_emulated_suites: asks the test executable for its suites and adds
# one test per suite that runs it filtered to that suite.
if(NOT EXISTS "${SUITES_EXECUTABLE}")
  add_test("${SUITES_TARGET}_NOT_BUILT" "${SUITES_TARGET}_NOT_BUILT")
  return()
endif()

execute_process(
  COMMAND ${SUITES_EMULATOR} "${SUITES_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${SUITES_EXECUTABLE} failed (${result}):\n${listing}${errors}")
endif()

# Suite lines are "Suite." or "Suite.  # TypeParam = ..."; test lines are indented.
string(REPLACE "\r" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    set(name "${SUITES_TARGET}:${suite}")
    add_test("${name}" ${SUITES_EMULATOR} "${SUITES_EXECUTABLE}" "--gtest_filter=${suite}.*")
    set_tests_properties("${name}" PROPERTIES TIMEOUT 300 ENVIRONMENT "${SUITES_ENVIRONMENT}")
  endif()
endforeach()
