#include "kelvo/src/tracing.hpp"

#include <fmt/format.h>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/log/filter.hpp"
#include "platform/log/writer_sink.hpp"
#include "platform/os/environment.hpp"

namespace kelvo {
namespace {

using platform::log::Level;

Level level_for(std::uint8_t verbose) {
  switch (verbose) {
    case 0:
      return Level::Warn;
    case 1:
      return Level::Info;
    case 2:
      return Level::Debug;
    default:
      return Level::Trace;
  }
}

}  // namespace

platform::Expected<void, platform::log::Report> install_logging(std::uint8_t verbose) {
  platform::log::LineStyle style;
  style.format =
      verbose >= 4 ? platform::log::LineFormat::MultiLine : platform::log::LineFormat::OneLine;
  // A variable that is absent or not valid Unicode counts as unset.
  const std::optional<std::string> no_color =
      platform::os::unicode_environment_variable("NO_COLOR");
  style.colour =
      style.format == platform::log::LineFormat::MultiLine || !no_color || no_color->empty();

  platform::log::Filter filter = platform::log::Filter::at_level(level_for(verbose));
  if (const std::optional<std::string> directives =
          platform::os::unicode_environment_variable(kLogFilterVariable)) {
    auto parsed = platform::log::Filter::parse(*directives);
    if (!parsed) {
      return platform::Unexpected{
          platform::log::Report(std::move(parsed).error())
              .wrap(fmt::format("{} env variable is invalid", kLogFilterVariable))};
    }
    if (parsed->has_directives())
      filter = std::move(*parsed);
  }
  platform::log::set_sink(std::make_shared<platform::log::WriterSink>(std::move(filter), style));
  return {};
}

}  // namespace kelvo
