#include <algorithm>
#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/debug/formatter.hpp"
#include "platform/os/process.hpp"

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

// Spawn attributes that give the child the default action for SIGPIPE: we ignore it ourselves,
// and an ignored signal would otherwise be inherited by the program.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

Expected<ExitStatus, IoError> wait_for(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      return Unexpected{IoError::from_os(errno)};
  }
  if (WIFEXITED(status))
    return ExitStatus{WEXITSTATUS(status), std::nullopt};
  return ExitStatus{std::nullopt,
                    WIFSIGNALED(status) ? std::optional(WTERMSIG(status)) : std::nullopt};
}

bool holds_nul(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

// The system takes each text up to its first NUL byte; refuse rather than run something else.
std::optional<IoError> invalid_text(const Command& command) {
  bool invalid = holds_nul(command.program) ||
                 std::any_of(command.args.begin(), command.args.end(), holds_nul);
  for (const auto& [name, value] : command.env) {
    invalid = invalid || name.empty() || name.find('=') != std::string::npos || holds_nul(name) ||
              holds_nul(value);
  }
  if (!invalid)
    return std::nullopt;
  return IoError::custom(IoErrorKind::InvalidInput,
                         "a program, argument or environment variable holds a NUL byte, or a "
                         "variable name is empty or holds '='");
}

}  // namespace

void debug_fmt(debug::Formatter& f, const Command& command) {
  f.write(debug::quote(command.program));
  for (const auto& arg : command.args) {
    f.write(" ");
    f.write(debug::quote(arg));
  }
}

Expected<ExitStatus, IoError> run_and_wait(const Command& command) {
  if (auto error = invalid_text(command))
    return Unexpected{std::move(*error)};
  std::vector<std::string> argv_texts{command.program};
  argv_texts.insert(argv_texts.end(), command.args.begin(), command.args.end());
  std::vector<std::string> env_texts = child_environment(command.env);
  const std::vector<char*> argv = null_terminated(argv_texts);
  const std::vector<char*> envp = null_terminated(env_texts);

  const SpawnAttributes attributes;
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, command.program.c_str(), nullptr, attributes.get(),
                                 argv.data(), envp.data());
  if (error != 0)
    return Unexpected{IoError::from_os(error)};
  return wait_for(pid);
}

}  // namespace platform::os
