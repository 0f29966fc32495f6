#include "kelvo_lib/src/settings/client_section.hpp"

#include <array>
#include <fmt/format.h>

namespace kelvo_lib {
namespace {

constexpr std::array<std::string_view, 9> kClientNames = {
    "restart_in_place", "read_local_logs",       "show_confirmation_questions",
    "edit_mode",        "show_expanded_aliases", "dark_mode",
    "max_status_lines", "status_time_format",    "status_datetime_format"};

}  // namespace

ClientField identify_client_field(std::string_view key) {
  return identify_field<ClientField>(key, kClientNames);
}

YamlResult<ClientSettings> client_visit_map(platform::yaml::Reader& reader) {
  using platform::yaml::read_bool;
  using platform::yaml::read_text;
  return visit_map<ClientField, ClientSettings>(
      reader, kClientNames, [&](ClientField field, ClientSettings& client) {
        switch (field) {
          case ClientField::RestartInPlace:
            return store(read_bool(reader), client.restart_in_place);
          case ClientField::ReadLocalLogs:
            return store(read_bool(reader), client.read_local_logs);
          case ClientField::ShowConfirmationQuestions:
            return store(read_bool(reader), client.show_confirmation_questions);
          case ClientField::EditMode:
            return store(deserialize_edit_mode(reader), client.edit_mode);
          case ClientField::ShowExpandedAliases:
            return store(read_bool(reader), client.show_expanded_aliases);
          case ClientField::DarkMode:
            return store(read_bool(reader), client.dark_mode);
          case ClientField::MaxStatusLines:
            return store(platform::yaml::read_optional_u64(reader), client.max_status_lines);
          case ClientField::StatusTimeFormat:
            return store(read_text(reader), client.status_time_format);
          case ClientField::StatusDatetimeFormat:
            return store(read_text(reader), client.status_datetime_format);
          case ClientField::Other:
            break;
        }
        return YamlResult<void>{};
      });
}

YamlResult<ClientSettings> deserialize_client_settings(platform::yaml::Reader& reader) {
  return read_section<ClientSettings>(reader, client_visit_map);
}

YamlResult<EditMode> deserialize_edit_mode(platform::yaml::Reader& reader) {
  auto scalar = platform::yaml::read_scalar(reader);
  if (!scalar) {
    return platform::Unexpected{std::move(scalar).error()};
  }
  if (auto mode = edit_mode_from_name(scalar->value)) {
    return *mode;
  }
  return platform::Unexpected{
      platform::yaml::error_at(fmt::format("unknown variant `{}`, expected one of {}",
                                           scalar->value, fmt::join(kEditModeNames, ", ")),
                               scalar->position)};
}

}  // namespace kelvo_lib
