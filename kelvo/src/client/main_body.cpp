#include "kelvo/src/client/main_body.hpp"

#include "kelvo/src/client/cli/cli_arguments.hpp"
#include "kelvo/src/client/commands/dispatch.hpp"
#include "kelvo/src/client/completions/write_completion_script.hpp"
#include "kelvo/src/tracing.hpp"
#include "kelvo_lib/src/network/client.hpp"
#include "kelvo_lib/src/settings/certificate.hpp"
#include "kelvo_lib/src/settings/configuration.hpp"
#include "kelvo_lib/src/settings/paths.hpp"
#include "kelvo_lib/src/settings/secret.hpp"
#include "platform/log/report_hooks.hpp"
#include "platform/os/terminal.hpp"

namespace kelvo {
namespace {

using platform::log::with_context;

OutputStyle output_style(ColorMode color, const kelvo_lib::ClientSettings& client) {
  const bool enabled = color == ColorMode::Always ||
                       (color == ColorMode::Auto && platform::os::takes_control_sequences(
                                                        platform::os::StandardStream::Output));
  return OutputStyle{enabled, client.dark_mode};
}

// The machine-readable outputs stay free of the version warning.
bool show_version_warning(const Subcommand& subcommand) {
  if (const auto* status = std::get_if<Subcommand::Status>(&subcommand.value))
    return !status->json;
  if (const auto* log = std::get_if<Subcommand::Log>(&subcommand.value))
    return !log->json;
  if (const auto* group = std::get_if<Subcommand::Group>(&subcommand.value))
    return !group->json;
  return true;
}

}  // namespace

asio::awaitable<CommandResult> client_main_body(std::vector<std::string> argv) {
  auto parsed = parse_cli_arguments(argv);
  if (!parsed) {
    // Help and version end with 0 on standard output, everything else with 2 on standard error.
    parsed.error().print();
    co_return ExitCode{parsed.error().exit_code()};
  }
  CliArguments arguments = std::move(*parsed);

  if (auto logging = install_logging(arguments.verbose); !logging) {
    co_return platform::Unexpected{std::move(logging).error()};
  }
  if (auto hooks = platform::log::install_report_hooks(BACKTRACE_VARIABLE); !hooks) {
    co_return platform::Unexpected{std::move(hooks).error()};
  }

  if (arguments.subcommand) {
    if (const auto* completions =
            std::get_if<Subcommand::Completions>(&arguments.subcommand->value)) {
      co_return as_command_result(
          write_completion_script(completions->shell, completions->output_directory));
    }
  }

  auto loaded = with_context(kelvo_lib::read_configuration(arguments.config),
                             "Failed to read configuration.");
  if (!loaded)
    co_return platform::Unexpected{std::move(loaded).error()};
  kelvo_lib::Settings settings = std::move(loaded->settings);
  if (arguments.profile) {
    if (auto applied = kelvo_lib::apply_profile(settings, *arguments.profile); !applied) {
      co_return report_of(applied.error());
    }
  }
  if (!loaded->file_found) {
    co_return platform::Unexpected{
        Report("Couldn't find a configuration file. Did you start the daemon yet?")};
  }

  Subcommand subcommand =
      arguments.subcommand.value_or(Subcommand{Subcommand::Status{{}, false, std::nullopt}});
  const OutputStyle style = output_style(arguments.color, settings.client);
  const bool warn_on_version = show_version_warning(subcommand);

  auto target = kelvo_lib::load_daemon_certificate(settings.shared);
  if (!target)
    co_return report_of(target.error());
  auto secret = kelvo_lib::read_shared_secret(kelvo_lib::shared_secret_file(settings.shared));
  if (!secret)
    co_return report_of(secret.error());

  auto connected = co_await kelvo_lib::connect_to_daemon(*target, *secret, warn_on_version);
  auto client = with_context(std::move(connected), "Failed to initialize client.");
  if (!client)
    co_return platform::Unexpected{std::move(client).error()};

  co_return co_await dispatch_command(*client, std::move(settings), style, std::move(subcommand));
}

}  // namespace kelvo
