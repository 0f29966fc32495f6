#include "platform/os/thread_name.hpp"

// Both builds have POSIX threads: the Windows one takes them from MinGW-w64's winpthreads.
#include <pthread.h>

namespace platform::os {

std::string thread_name() {
  char name[64] = {};
  if (pthread_getname_np(pthread_self(), name, sizeof name) != 0)
    return "";
  return name;
}

}  // namespace platform::os
