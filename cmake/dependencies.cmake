# Third-party libraries: Debian packages (scripts/install-deps) on Linux; for Windows, static
# libraries cross-built by scripts/build-windows-deps (cmake/toolchain-mingw-w64-posix.cmake).
find_package(Threads REQUIRED)
if(WIN32)
  set(OPENSSL_USE_STATIC_LIBS TRUE)
endif()
find_package(OpenSSL 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)

add_library(yaml_lib INTERFACE)
if(WIN32)
  # The library's own package: it carries the define that a static libyaml needs on Windows.
  find_package(yaml CONFIG REQUIRED)
  target_link_libraries(yaml_lib INTERFACE yaml)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(YAML REQUIRED IMPORTED_TARGET yaml-0.1)
  target_link_libraries(yaml_lib INTERFACE PkgConfig::YAML)
endif()

find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(asio INTERFACE)
target_include_directories(asio SYSTEM INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(asio INTERFACE Threads::Threads OpenSSL::SSL OpenSSL::Crypto)
# asio 1.22 detects C++20 coroutines for g++ only; clang (the fuzz build) has them too.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_definitions(asio INTERFACE ASIO_HAS_CO_AWAIT ASIO_HAS_STD_COROUTINE)
endif()
if(WIN32)
  target_link_libraries(asio INTERFACE ws2_32 mswsock)
endif()
# asio frees its recycled handler and coroutine-frame memory with free() or operator delete
# depending on whether a libstdc++ macro was defined when its configuration header was read, that
# is on include order. Translation units that disagree free each other's blocks the wrong way, so
# the build decides once: std::aligned_alloc where the C++ library has it (not on Windows, whose C
# run time lacks it).
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <cstdlib>
int main() { std::free(std::aligned_alloc(16, 16)); }" KELVO_HAS_STD_ALIGNED_ALLOC)
if(KELVO_HAS_STD_ALIGNED_ALLOC)
  target_compile_definitions(asio INTERFACE ASIO_HAS_STD_ALIGNED_ALLOC)
else()
  target_compile_definitions(asio INTERFACE ASIO_DISABLE_STD_ALIGNED_ALLOC)
endif()

find_path(SNAPPY_INCLUDE_DIR snappy.h REQUIRED)
find_library(SNAPPY_LIBRARY snappy REQUIRED)
add_library(snappy_lib INTERFACE)
target_include_directories(snappy_lib SYSTEM INTERFACE ${SNAPPY_INCLUDE_DIR})
target_link_libraries(snappy_lib INTERFACE ${SNAPPY_LIBRARY})

if(KELVO_TESTS)
  find_package(GTest REQUIRED)
  if(NOT WIN32)
    find_package(benchmark REQUIRED)
  endif()
  include(GoogleTest)
endif()
