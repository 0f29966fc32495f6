#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/os/end_requests.hpp"
#include "platform/os/interactive_signals_posix.hpp"
#include "platform/os/os_error.hpp"
#include "platform/os/process.hpp"
#include "platform/os/terminal_handover_posix.hpp"

extern char** environ;

namespace platform::os {
namespace {

std::vector<std::string> child_environment(const std::map<std::string, std::string>& overrides) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('='));
    if (!overrides.contains(std::string(name)))
      entries.emplace_back(text);
  }
  for (const auto& [name, value] : overrides)
    entries.push_back(name + "=" + value);
  return entries;
}

// argv-style view of texts; the texts must outlive it.
std::vector<char*> null_terminated(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (auto& text : texts)
    pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// How a program starts, beyond its command.
struct Start {
  // Signals that start at their default action. SIGPIPE is always among them: we ignore it
  // ourselves, and an ignored signal would otherwise be inherited by the program.
  sigset_t defaults = no_signals();
  // The signal mask, when it is not the caller's.
  std::optional<sigset_t> mask;
  // The program leads a process group of its own ...
  bool own_group = false;
  // ... which takes the foreground of this terminal.
  std::optional<int> terminal;

  static sigset_t no_signals() {
    sigset_t set;
    sigemptyset(&set);
    return set;
  }
};

// The system's form of a Start.
class SpawnSetup {
 public:
  explicit SpawnSetup(Start start) {
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_init(&actions_);
    sigaddset(&start.defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes_, &start.defaults);
    short flags = POSIX_SPAWN_SETSIGDEF;
    if (start.mask) {
      posix_spawnattr_setsigmask(&attributes_, &*start.mask);
      flags |= POSIX_SPAWN_SETSIGMASK;
    }
    if (start.own_group) {
      posix_spawnattr_setpgroup(&attributes_, 0);
      flags |= POSIX_SPAWN_SETPGROUP;
      if (start.terminal)
        posix_spawn_file_actions_addtcsetpgrp_np(&actions_, *start.terminal);
    }
    posix_spawnattr_setflags(&attributes_, flags);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  const posix_spawnattr_t* attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t actions_;
};

// Waits until the program has ended, leaving it to be reaped; a failure shows in the reaping.
// While the program holds the terminal, a stop of it from the terminal (Ctrl+Z) stops the
// caller's process group too, as if both were one job; when the caller goes on, so does the
// program, with the terminal again.
void wait_for_end(pid_t pid, const TerminalHandover& terminal) {
  const int options = WEXITED | WNOWAIT | (terminal.active() ? WSTOPPED : 0);
  while (true) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, options) < 0) {
      if (errno == EINTR)
        continue;
      return;
    }
    if (info.si_code != CLD_STOPPED)
      return;
    // The stop is taken, so that the next wait does not see it again.
    waitid(P_PID, static_cast<id_t>(pid), &info, WSTOPPED);
    terminal.take_back();
    ::kill(0, SIGTSTP);
    terminal.give_to(pid);
    ::kill(-pid, SIGCONT);
  }
}

Expected<ExitStatus, IoError> wait_for(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      return Unexpected{last_os_error()};
  }
  if (WIFEXITED(status))
    return ExitStatus{WEXITSTATUS(status), std::nullopt};
  return ExitStatus{std::nullopt,
                    WIFSIGNALED(status) ? std::optional(WTERMSIG(status)) : std::nullopt};
}

Expected<pid_t, IoError> spawn(const Command& command, Start start) {
  if (auto error = invalid_command_text(command))
    return Unexpected{std::move(*error)};
  std::vector<std::string> argv_texts{command.program};
  argv_texts.insert(argv_texts.end(), command.args.begin(), command.args.end());
  std::vector<std::string> env_texts = child_environment(command.env);
  const std::vector<char*> argv = null_terminated(argv_texts);
  const std::vector<char*> envp = null_terminated(env_texts);

  const SpawnSetup setup(std::move(start));
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, command.program.c_str(), setup.actions(), setup.attributes(),
                                 argv.data(), envp.data());
  if (error != 0)
    return Unexpected{IoError::from_os(error)};
  return pid;
}

}  // namespace

Expected<ExitStatus, IoError> run_and_wait(const Command& command) {
  auto pid = spawn(command, Start{});
  if (!pid)
    return Unexpected{std::move(pid).error()};
  return wait_for(*pid);
}

Expected<InteractiveEnd, IoError> run_interactive(const Command& command) {
  EndRequests requests;
  InteractiveSignals signals;
  // Caught by the caller's guard before the call: there is no point in starting the program.
  if (auto ending = requests.take())
    return Interrupted{*ending};
  const TerminalHandover terminal;
  // A group of its own lets a request to end reach every process of the program, also those
  // behind the shell that starts it.
  Start start{signals.child_defaults(), signals.child_mask(), true, std::nullopt};
  if (terminal.active())
    start.terminal = terminal.fd();
  auto pid = spawn(command, std::move(start));
  std::optional<Expected<ExitStatus, IoError>> status;
  if (pid) {
    signals.forward_to(*pid);
    wait_for_end(*pid, terminal);
    // Forwarding stops before the program is reaped and its id can be given to another process.
    signals.stop_forwarding();
    status = wait_for(*pid);
    terminal.take_back();
  }
  if (auto ending = requests.take())
    return Interrupted{*ending};
  if (!pid)
    return Unexpected{std::move(pid).error()};
  if (!*status)
    return Unexpected{std::move(*status).error()};
  return **status;
}

}  // namespace platform::os
