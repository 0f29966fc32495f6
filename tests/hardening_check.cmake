# Checks that the program PROGRAM carries the hardening that cmake/hardening.cmake asks for. A
# Windows program (FORMAT PE) is read with OBJDUMP, a Linux one (FORMAT ELF) with READELF.

# tool_output(<out> <command>...): what the command prints; a failed command fails the check.
function(tool_output out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE errors
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${ARGN} failed (${failed}): ${errors}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(missing)
# expect(<text> <regex> <what>): notes <what> as missing unless <text> matches <regex>.
function(expect text regex what)
  if(NOT text MATCHES "${regex}")
    set(missing ${missing} "${what}" PARENT_SCOPE)
  endif()
endfunction()

if(FORMAT STREQUAL "PE")
  tool_output(headers "${OBJDUMP}" -p "${PROGRAM}")
  expect("${headers}" "\n[ \t]+DYNAMIC_BASE\n" "DYNAMIC_BASE (ASLR)")
  expect("${headers}" "\n[ \t]+HIGH_ENTROPY_VA\n" "HIGH_ENTROPY_VA (64-bit ASLR)")
  expect("${headers}" "\n[ \t]+NX_COMPAT\n" "NX_COMPAT (DEP)")
  # Without its relocations the program cannot be moved, whatever DYNAMIC_BASE says.
  expect("${headers}" "Entry 5 [0-9a-f]+ 0*[1-9a-f][0-9a-f]* Base Relocation Directory"
    "a base relocation table")
  # Below 4 GiB, high-entropy ASLR has no room to place the image.
  string(REGEX MATCH "\nImageBase[ \t]+([0-9a-f]+)\n" image_base "${headers}")
  if(image_base)
    math(EXPR image_base_high_bits "0x${CMAKE_MATCH_1} >> 32")
  endif()
  if(NOT image_base OR image_base_high_bits EQUAL 0)
    list(APPEND missing "an image base above 4 GiB")
  endif()
elseif(FORMAT STREQUAL "ELF")
  tool_output(headers "${READELF}" -W --file-header --program-headers --dynamic --dyn-syms
    "${PROGRAM}")
  expect("${headers}" "Type:[ \t]+DYN \\(Position-Independent Executable file\\)" "PIE")
  expect("${headers}" "\\(FLAGS\\)[ \t]+BIND_NOW" "BIND_NOW")
  expect("${headers}" "\\(FLAGS_1\\)[ \t]+Flags:[^\n]* NOW" "FLAGS_1 NOW")
  expect("${headers}" "\n[ \t]+GNU_RELRO " "GNU_RELRO")
  expect("${headers}" " __stack_chk_fail@" "__stack_chk_fail (stack protector)")
  expect("${headers}" " __[a-z0-9_]+_chk@" "a checked __*_chk function (_FORTIFY_SOURCE)")
else()
  message(FATAL_ERROR "FORMAT is neither PE nor ELF: '${FORMAT}'")
endif()

if(missing)
  list(JOIN missing ", " missing_text)
  message(FATAL_ERROR "${PROGRAM} lacks: ${missing_text}")
endif()
