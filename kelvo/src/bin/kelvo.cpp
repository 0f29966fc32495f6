// The kelvo command-line client.

#include <asio/co_spawn.hpp>
#include <asio/io_context.hpp>
#include <optional>
#include <string>
#include <vector>

#include "kelvo/src/client/commands/output_result.hpp"
#include "kelvo/src/client/main_body.hpp"
#include "kelvo_lib/src/network/socket/stream.hpp"
#include "platform/log/report_hooks.hpp"
#include "platform/os/freed_memory.hpp"
#include "platform/os/process_start.hpp"

namespace {

// The main body, storing its result where run_main finds it. The completion handler of
// co_spawn then takes only the exception: one that also took the result made g++ 12 warn of
// maybe-uninitialized variant members in optimised builds.
asio::awaitable<void> run_main_body(std::vector<std::string> argv,
                                    std::optional<kelvo::CommandResult>& result) {
  auto body = kelvo::client_main_body(std::move(argv));
  result.emplace(co_await std::move(body));
}

// Builds the single-threaded run time, runs the main body on it to completion and returns its
// result unchanged.
kelvo::CommandResult run_main(std::vector<std::string> argv) {
  asio::io_context runtime(1);
  std::optional<kelvo::CommandResult> result;
  asio::co_spawn(runtime, run_main_body(std::move(argv), result), [](std::exception_ptr failure) {
    if (failure)
      std::rethrow_exception(failure);
  });
  runtime.run();
  if (!result)
    platform::log::panic("The main body ended without a result");
  return std::move(*result);
}

}  // namespace

int main(int argc, char** argv) {
  platform::os::limit_library_search_to_system_folder();
  platform::os::keep_freed_memory();
  platform::os::prepare_standard_streams();
  kelvo_lib::initialize_tls_library();
  kelvo::CommandResult result = run_main(platform::os::command_line_arguments(argc, argv));
  // Output that did not reach standard output fails a command that succeeded, whatever it
  // returned. A command that ended with a code of its own has said why.
  if (result && result->value == 0)
    result = kelvo::as_command_result(kelvo::standard_output_result());
  if (!result) {
    platform::log::print_error_report(result.error());
    return 1;
  }
  return result->value;
}
