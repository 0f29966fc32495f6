#pragma once

// What the connection's tests and benchmarks share: the daemon test double (tests/daemon_double)
// run as a child process, and its certificates. Header only: nothing here belongs in the library.
// It starts the double with posix_spawn, so POSIX tests alone include it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <source_location>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kelvo_lib::testing {

inline constexpr const char* kPython = "/usr/bin/python3";

inline std::filesystem::path source_directory() {
  if (const char* from_ctest = std::getenv("KELVO_SOURCE_DIR"))
    return from_ctest;
  // This file sits in kelvo_lib/src/network/socket/.
  return std::filesystem::path(std::source_location::current().file_name())
      .parent_path()
      .parent_path()
      .parent_path()
      .parent_path()
      .parent_path();
}

inline std::filesystem::path make_temporary_directory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kelvo-double-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Runs `arguments` with standard input and output on pipes; returns the child's id.
inline pid_t spawn_with_pipes(const std::vector<std::string>& arguments, int& to_child,
                              int& from_child) {
  int input[2];
  int output[2];
  if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  std::vector<char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output[1]);
  if (failed != 0)
    throw std::runtime_error("posix_spawn failed");
  to_child = input[1];
  from_child = output[0];
  return child;
}

inline int run_and_wait(const std::vector<std::string>& arguments) {
  int to_child = -1;
  int from_child = -1;
  const pid_t child = spawn_with_pipes(arguments, to_child, from_child);
  close(to_child);
  close(from_child);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct TestCertificate {
  std::filesystem::path cert;
  std::filesystem::path key;
  std::vector<std::uint8_t> der;
};

// A self-signed certificate made by the double's own certificate code; `days` < 0 is expired.
inline TestCertificate make_test_certificate(const std::filesystem::path& directory,
                                             const std::string& stem,
                                             const std::string& name = "kelvo.local",
                                             int days = 30) {
  const std::string code =
      "import sys; sys.path.insert(0, sys.argv[1]); from daemon_double import certs; "
      "certs.make_certificate(sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]))";
  const int status = run_and_wait({kPython, "-c", code, (source_directory() / "tests").string(),
                                   directory.string(), stem, name, std::to_string(days)});
  if (status != 0)
    throw std::runtime_error("making a certificate failed");
  TestCertificate made{directory / (stem + ".cert"), directory / (stem + ".key"), {}};

  std::unique_ptr<FILE, decltype(&fclose)> file(fopen(made.cert.c_str(), "r"), &fclose);
  std::unique_ptr<X509, decltype(&X509_free)> parsed(
      file ? PEM_read_X509(file.get(), nullptr, nullptr, nullptr) : nullptr, &X509_free);
  unsigned char* der = nullptr;
  const int length = parsed ? i2d_X509(parsed.get(), &der) : -1;
  if (length <= 0)
    throw std::runtime_error("reading the certificate failed");
  made.der.assign(der, der + length);
  OPENSSL_free(der);
  return made;
}

// One line of the double's record.
struct RecordEntry {
  int connection = 0;
  std::string kind;  // "secret" or "request"
  std::string hex;
};

class DaemonDoubleProcess {
 public:
  // `script` is the double's script as JSON (bytes as {"$hex": "..."}).
  DaemonDoubleProcess(const std::filesystem::path& directory, const nlohmann::json& script,
                      const TestCertificate& certificate, const std::string& host = "127.0.0.1")
      : record_path_(directory / "record.jsonl") {
    std::filesystem::create_directories(directory);
    const auto script_path = directory / "script.json";
    std::ofstream(script_path) << (script.is_null() ? nlohmann::json::object() : script).dump();
    std::ofstream(record_path_).flush();
    child_ =
        spawn_with_pipes({kPython, (source_directory() / "tests" / "daemon_double").string(),
                          "--cert", certificate.cert.string(), "--key", certificate.key.string(),
                          "--script", script_path.string(), "--record", record_path_.string(),
                          "--host", host, "--exit-on-stdin-close"},
                         to_child_, from_child_);
    std::string line;
    char c = 0;
    while (read(from_child_, &c, 1) == 1 && c != '\n')
      line.push_back(c);
    if (line.empty()) {
      stop();
      throw std::runtime_error("the daemon double did not start");
    }
    port_ = line;
  }
  ~DaemonDoubleProcess() { stop(); }
  DaemonDoubleProcess(const DaemonDoubleProcess&) = delete;
  DaemonDoubleProcess& operator=(const DaemonDoubleProcess&) = delete;

  const std::string& port() const { return port_; }

  std::vector<RecordEntry> records() const {
    std::vector<RecordEntry> entries;
    std::ifstream file(record_path_);
    for (std::string line; std::getline(file, line);) {
      const auto fields = nlohmann::json::parse(line);
      entries.push_back({fields.at("connection").get<int>(), fields.at("kind").get<std::string>(),
                         fields.at("hex").get<std::string>()});
    }
    return entries;
  }

 private:
  void stop() {
    if (child_ <= 0)
      return;
    close(to_child_);
    close(from_child_);
    int status = 0;
    waitpid(child_, &status, 0);
    child_ = 0;
  }

  std::filesystem::path record_path_;
  pid_t child_ = 0;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string port_;
};

}  // namespace kelvo_lib::testing
