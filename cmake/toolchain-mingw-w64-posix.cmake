# Cross build for Windows x86-64 with Debian's MinGW-w64 compilers, posix thread model (the win32
# model has no std::thread in g++ 12). Libraries come from the MinGW sysroot and from the prefix
# that scripts/build-windows-deps fills; test programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KELVO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KELVO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KELVO_MINGW_TRIPLET}-windres)

# The environment wins so that the dependency build and the project build can share one prefix
# outside the source tree; try_compile re-reads this file, and the environment reaches it too.
if(DEFINED ENV{KELVO_WINDOWS_DEPS})
  set(KELVO_WINDOWS_DEPS $ENV{KELVO_WINDOWS_DEPS})
else()
  get_filename_component(KELVO_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/windows-deps" ABSOLUTE)
endif()

set(CMAKE_FIND_ROOT_PATH ${KELVO_WINDOWS_DEPS} /usr/${KELVO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine takes WINEPREFIX and WINEDEBUG from the environment of ctest (see make test-windows).
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
