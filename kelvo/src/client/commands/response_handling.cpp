#include "kelvo/src/client/commands/response_handling.hpp"

#include <fmt/core.h>

#include "platform/log/event.hpp"
#include "platform/os/standard_output.hpp"

namespace kelvo {

CommandResult handle_response(const OutputStyle& style, kelvo_lib::Response response) {
  using kelvo_lib::Response;
  if (const auto* success = std::get_if<Response::Success>(&response.kind)) {
    platform::os::print_standard_output(success->text + "\n");
  } else if (const auto* failure = std::get_if<Response::Failure>(&response.kind)) {
    print_failure(style, failure->text);
    return ExitCode{1};
  } else if (!std::holds_alternative<Response::Close>(response.kind)) {
    KELVO_ERROR(COMMANDS_TARGET, "Received unhandled response message");
  }
  return {};
}

}  // namespace kelvo
