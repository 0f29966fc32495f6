#include "kelvo_lib/src/settings/daemon_section.hpp"

#include <array>

namespace kelvo_lib {
namespace {

using platform::yaml::EventKind;
using platform::yaml::Reader;

constexpr std::array<std::string_view, 7> kDaemonNames = {
    "pause_group_on_failure", "pause_all_on_failure", "compress_state_file", "callback", "env_vars",
    "callback_log_lines",     "shell_command"};

// A null gives an empty map; otherwise a mapping of texts to texts.
YamlResult<std::unordered_map<std::string, std::string>> read_text_map(Reader& reader) {
  using Map = std::unordered_map<std::string, std::string>;
  return read_section<Map>(reader, [](Reader& inside) -> YamlResult<Map> {
    Map map;
    auto read = for_each_entry(inside, [&](std::string key, platform::yaml::Position) {
      return store(platform::yaml::read_text(inside), map[std::move(key)]);
    });
    if (!read) {
      return platform::Unexpected{std::move(read).error()};
    }
    return map;
  });
}

// A null gives absent; otherwise a sequence of texts.
YamlResult<std::optional<std::vector<std::string>>> read_optional_text_list(Reader& reader) {
  auto next = reader.peek();
  if (!next) {
    return platform::Unexpected{std::move(next).error()};
  }
  if ((*next)->kind == EventKind::Scalar && platform::yaml::is_null_scalar(**next)) {
    reader.consume_peeked();
    return std::optional<std::vector<std::string>>();
  }
  if ((*next)->kind != EventKind::SequenceStart) {
    return platform::Unexpected{platform::yaml::expected("sequence start", (*next)->position)};
  }
  reader.consume_peeked();
  std::vector<std::string> list;
  while (true) {
    auto end = reader.take_end();
    if (!end) {
      return platform::Unexpected{std::move(end).error()};
    }
    if (*end) {
      return std::optional<std::vector<std::string>>(std::move(list));
    }
    auto text = platform::yaml::read_text(reader);
    if (!text) {
      return platform::Unexpected{std::move(text).error()};
    }
    list.push_back(std::move(text).value());
  }
}

}  // namespace

DaemonField identify_daemon_field(std::string_view key) {
  return identify_field<DaemonField>(key, kDaemonNames);
}

YamlResult<DaemonSettings> daemon_visit_map(Reader& reader) {
  using platform::yaml::read_bool;
  return visit_map<DaemonField, DaemonSettings>(
      reader, kDaemonNames, [&](DaemonField field, DaemonSettings& daemon) {
        switch (field) {
          case DaemonField::PauseGroupOnFailure:
            return store(read_bool(reader), daemon.pause_group_on_failure);
          case DaemonField::PauseAllOnFailure:
            return store(read_bool(reader), daemon.pause_all_on_failure);
          case DaemonField::CompressStateFile:
            return store(read_bool(reader), daemon.compress_state_file);
          case DaemonField::Callback:
            return store(platform::yaml::read_optional_text(reader), daemon.callback);
          case DaemonField::EnvVars:
            return store(read_text_map(reader), daemon.env_vars);
          case DaemonField::CallbackLogLines:
            return store(platform::yaml::read_u64(reader), daemon.callback_log_lines);
          case DaemonField::ShellCommand:
            return store(read_optional_text_list(reader), daemon.shell_command);
          case DaemonField::Other:
            break;
        }
        return YamlResult<void>{};
      });
}

YamlResult<DaemonSettings> deserialize_daemon_settings(Reader& reader) {
  return read_section<DaemonSettings>(reader, daemon_visit_map);
}

}  // namespace kelvo_lib
