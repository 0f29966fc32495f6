#include "platform/os/end_request_notice_posix.hpp"

#include <pthread.h>
#include <semaphore.h>

#include "platform/os/end_requests_posix.hpp"

namespace platform::os {
namespace {

// Posted by the handler: sem_post is safe in a signal handler. A wake-up that nobody waits for
// only makes a later wait look once more.
struct Wakeup {
  Wakeup() { sem_init(&semaphore, 0, 0); }
  sem_t semaphore;
};
Wakeup wakeup;

}  // namespace

void wake_end_request_notice() {
  sem_post(&wakeup.semaphore);
}

EndRequestNotice::EndRequestNotice(EndRequests::Notice notice, const sigset_t& held)
    : thread_([this, notice = std::move(notice), held] { watch(notice, held); }) {}

EndRequestNotice::~EndRequestNotice() {
  stopping_ = true;
  wake_end_request_notice();
  thread_.join();
}

void EndRequestNotice::watch(const EndRequests::Notice& notice, const sigset_t& held) {
  pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
  while (!stopping_) {
    if (const char* name = end_request_name(first_end_request())) {
      notice(name);
      return;
    }
    // Interrupted by the handler or not, the loop looks again.
    sem_wait(&wakeup.semaphore);
  }
}

}  // namespace platform::os
