#include "platform/os/end_requests_windows.hpp"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/os/end_requests.hpp"
#include "platform/os/owned_handle_windows.hpp"

namespace platform::os {
namespace {

constexpr std::pair<DWORD, const char*> kRequestEvents[] = {
    {CTRL_C_EVENT, "CTRL_C_EVENT"},
    {CTRL_BREAK_EVENT, "CTRL_BREAK_EVENT"},
    {CTRL_CLOSE_EVENT, "CTRL_CLOSE_EVENT"},
    {CTRL_LOGOFF_EVENT, "CTRL_LOGOFF_EVENT"},
    {CTRL_SHUTDOWN_EVENT, "CTRL_SHUTDOWN_EVENT"},
};

const char* request_name(DWORD event) {
  for (const auto& [candidate, name] : kRequestEvents) {
    if (candidate == event)
      return name;
  }
  return nullptr;
}

// What one outermost guard caught, shared with the handler threads that wait for its end.
struct Catch {
  const char* first = nullptr;
  bool taken = false;
  bool ended = false;
  EndRequests::Notice notice;
  // The threads that wait, each with a request to hand on to the next handler unless taken.
  std::vector<OwnedHandle> handler_threads;
};

OwnedHandle current_thread() {
  HANDLE thread = nullptr;
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &thread,
                  SYNCHRONIZE, FALSE, 0);
  return OwnedHandle(thread);
}

// Shared with the handler, which runs on threads of the system's.
struct State {
  std::mutex mutex;
  std::condition_variable guard_ended;
  int guards = 0;
  // The living outermost guard's; null while no guard lives.
  std::shared_ptr<Catch> current;
};

// Never destroyed: handler threads may still wait on it while the process exits.
State& state() {
  static State& shared = *new State;
  return shared;
}

std::atomic<PHANDLER_ROUTINE> first_handler{nullptr};

}  // namespace

BOOL WINAPI on_end_request_event(DWORD event) {
  if (const PHANDLER_ROUTINE first = first_handler.load(); first != nullptr && first(event))
    return TRUE;
  const char* name = request_name(event);
  if (name == nullptr)
    return FALSE;
  std::unique_lock lock(state().mutex);
  const std::shared_ptr<Catch> caught = state().current;
  if (!caught)
    return FALSE;
  if (caught->first == nullptr) {
    caught->first = name;
    // Under the lock, which the guard's end takes too.
    if (caught->notice)
      caught->notice(name);
  }
  if (OwnedHandle thread = current_thread())
    caught->handler_threads.push_back(std::move(thread));
  state().guard_ended.wait(lock, [&] { return caught->ended; });
  if (!caught->taken)
    return FALSE;
  lock.unlock();
  // The owner ends the process when it is done; a handler of a close event that returned would
  // end it at once.
  Sleep(INFINITE);
  return TRUE;
}

void hand_console_events_first_to(PHANDLER_ROUTINE handler) {
  first_handler = handler;
}

EndRequests::EndRequests(Notice notice) {
  static std::once_flag registered;
  std::call_once(registered, [] { SetConsoleCtrlHandler(on_end_request_event, TRUE); });
  const std::lock_guard lock(state().mutex);
  if (state().guards++ == 0) {
    state().current = std::make_shared<Catch>();
    state().current->notice = std::move(notice);
  }
}

EndRequests::~EndRequests() {
  std::vector<OwnedHandle> handler_threads;
  bool taken = false;
  {
    const std::lock_guard lock(state().mutex);
    if (--state().guards > 0)
      return;
    Catch& caught = *state().current;
    caught.ended = true;
    taken = caught.taken;
    handler_threads = std::move(caught.handler_threads);
    state().current.reset();
    state().guard_ended.notify_all();
  }
  // The other handlers have each request before the owner goes on, as they would have without
  // the guard: by default they end the process here. Taken ones stay held.
  if (!taken) {
    for (const OwnedHandle& thread : handler_threads)
      WaitForSingleObject(thread.get(), INFINITE);
  }
}

std::optional<std::string> EndRequests::take() {
  const std::lock_guard lock(state().mutex);
  Catch& caught = *state().current;
  if (caught.first == nullptr)
    return std::nullopt;
  caught.taken = true;
  return caught.first;
}

}  // namespace platform::os
