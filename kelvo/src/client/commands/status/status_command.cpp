#include "kelvo/src/client/commands/status/status_command.hpp"

#include "kelvo/src/client/commands/fetch.hpp"
#include "platform/os/standard_error.hpp"
#include "platform/os/standard_output.hpp"

namespace kelvo {

asio::awaitable<CommandResult> show_status(kelvo_lib::Client& client,
                                           const kelvo_lib::Settings& settings,
                                           const OutputStyle& style, StatusQuery query) {
  auto state = co_await fetch_state(client);
  if (!state)
    co_return platform::Unexpected{std::move(state).error()};
  auto output = status_output(*state, style, settings, std::move(query));
  if (!output)
    co_return platform::Unexpected{std::move(output).error()};
  platform::os::print_standard_error(output->notice);
  output->text.write(platform::table::Terminal::standard_output(),
                     [](std::string_view text) { platform::os::print_standard_output(text); });
  platform::os::print_standard_output("\n");
  co_return CommandResult{};
}

}  // namespace kelvo
