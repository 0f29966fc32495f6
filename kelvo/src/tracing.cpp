#include "tracing.hpp"

#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/log/filter.hpp"
#include "platform/log/writer_sink.hpp"
#include "platform/os/utf8.hpp"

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

// A variable that is absent or not valid UTF-8 counts as unset.
std::optional<std::string_view> unicode_variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || !platform::utf8::is_valid(value))
    return std::nullopt;
  return std::string_view(value);
}

}  // namespace

platform::Expected<void, platform::log::Report> install_logging(std::uint8_t verbose) {
  platform::log::LineStyle style;
  style.format =
      verbose >= 4 ? platform::log::LineFormat::MultiLine : platform::log::LineFormat::OneLine;
  const std::optional<std::string_view> no_color = unicode_variable("NO_COLOR");
  style.colour =
      style.format == platform::log::LineFormat::MultiLine || !no_color || no_color->empty();

  platform::log::Filter filter = platform::log::Filter::at_level(level_for(verbose));
  if (const std::optional<std::string_view> directives = unicode_variable(kLogFilterVariable)) {
    auto parsed = platform::log::Filter::parse(*directives);
    if (!parsed) {
      return platform::Unexpected{
          platform::log::Report(std::move(parsed).error())
              .wrap(fmt::format("{} env variable is invalid", kLogFilterVariable))};
    }
    if (parsed->has_directives())
      filter = std::move(*parsed);
  }
  platform::log::set_sink(
      std::make_shared<platform::log::WriterSink>(std::move(filter), style, stderr));
  return {};
}

}  // namespace kelvo
