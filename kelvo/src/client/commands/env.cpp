#include "client/commands/simple_commands.hpp"
#include "client/commands/simple_request.hpp"

namespace kelvo {
namespace {

kelvo_lib::EnvChange env_change(EnvCommand cmd) {
  if (auto* set = std::get_if<EnvCommand::Set>(&cmd.value)) {
    return {kelvo_lib::EnvChange::Set{set->task_id, std::move(set->key), std::move(set->value)}};
  }
  auto& unset = std::get<EnvCommand::Unset>(cmd.value);
  return {kelvo_lib::EnvChange::Unset{unset.task_id, std::move(unset.key)}};
}

}  // namespace

asio::awaitable<CommandResult> change_env(kelvo_lib::Client& client, const OutputStyle& style,
                                          EnvCommand cmd) {
  auto operation = send_and_handle(client, style, kelvo_lib::Request{env_change(std::move(cmd))});
  co_return co_await std::move(operation);
}

}  // namespace kelvo
