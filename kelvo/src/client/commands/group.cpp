#include "kelvo/src/client/commands/group.hpp"

#include "kelvo/src/client/commands/exchange.hpp"
#include "kelvo/src/client/commands/group_headline.hpp"
#include "kelvo/src/client/commands/response_handling.hpp"
#include "kelvo_lib/src/json/state_json.hpp"
#include "platform/os/standard_output.hpp"

namespace kelvo {
namespace {

using kelvo_lib::GroupAction;

GroupAction group_action(std::optional<GroupCommand> cmd) {
  if (!cmd)
    return {GroupAction::List{}};
  if (auto* add = std::get_if<GroupCommand::Add>(&cmd->value)) {
    return {GroupAction::Add{std::move(add->name), add->parallel}};
  }
  return {GroupAction::Remove{std::move(std::get<GroupCommand::Remove>(cmd->value).name)}};
}

}  // namespace

std::string show_groups_output(const std::map<std::string, kelvo_lib::Group>& groups,
                               const OutputStyle& style, bool json) {
  if (json)
    return kelvo_lib::write_groups_json(groups);
  std::string lines;
  for (const auto& [name, group] : groups) {
    if (!lines.empty())
      lines += '\n';
    lines += group_headline(name, group, style);
  }
  return lines;
}

asio::awaitable<CommandResult> manage_groups(kelvo_lib::Client& client, const OutputStyle& style,
                                             std::optional<GroupCommand> cmd, bool json) {
  kelvo_lib::Request request{group_action(std::move(cmd))};
  auto response = co_await exchange(client, std::move(request));
  if (!response)
    co_return platform::Unexpected{std::move(response).error()};
  if (const auto* groups = std::get_if<kelvo_lib::GroupResponse>(&response->kind)) {
    platform::os::print_standard_output(show_groups_output(groups->groups, style, json) + "\n");
    co_return CommandResult{};
  }
  co_return handle_response(style, std::move(*response));
}

}  // namespace kelvo
