# Installs the build in BUILD_DIR into a fresh PREFIX and checks what lands there: the program
# PROGRAM in bin/, a copy of the query-language document DOCUMENT in share/doc/kelvo/, and
# nothing else.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed: ${failed}")
endif()

get_filename_component(program_name "${PROGRAM}" NAME)
get_filename_component(document_name "${DOCUMENT}" NAME)
set(installed_document "share/doc/kelvo/${document_name}")
set(expected "bin/${program_name}" "${installed_document}")
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "Installed: ${installed}\nExpected: ${expected}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${DOCUMENT}"
  "${PREFIX}/${installed_document}" RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${PREFIX}/${installed_document} is not a copy of ${DOCUMENT}")
endif()
