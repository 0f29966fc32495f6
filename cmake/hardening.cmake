# What makes a fault in the programs harder to exploit: they read what a network peer sends.

if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(KELVO_OPTIMISED ON)
else()
  set(KELVO_OPTIMISED OFF)
endif()

if(WIN32)
  # Address-space layout randomisation with 64-bit entropy, which needs an image base above
  # 4 GiB, and no execution of data pages. binutils sets them by default since 2.36; stated here
  # so that no linker leaves them out.
  add_link_options(LINKER:--dynamicbase LINKER:--high-entropy-va LINKER:--image-base=0x140000000
    LINKER:--nxcompat)
else()
  # Position-independent programs, stack canaries, and relocations resolved at start and then made
  # read-only.
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong)
  add_link_options(LINKER:-z,relro,-z,now)
  # Checked copies and formats need the optimiser's object sizes; the sanitizers check the same
  # calls themselves and want them unchecked.
  if(KELVO_OPTIMISED AND NOT KELVO_SANITIZE)
    add_compile_definitions(_FORTIFY_SOURCE=2)
  endif()
endif()
