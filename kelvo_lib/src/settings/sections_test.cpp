#include <functional>

#include "kelvo_lib/src/settings/settings_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using testing::read_document;

// A section given in flow style as the value of its key; either the record that the defaults
// become after `change`, or the rendered error.
template <typename Section>
struct SectionCase {
  std::string value;
  std::function<void(Section&)> change;
  std::string error;
};

template <typename Section>
void expect_section(std::string_view key, Section Settings::*field,
                    const std::vector<SectionCase<Section>>& cases) {
  for (const auto& c : cases) {
    std::string document = std::string(key) + ": " + c.value;
    auto settings = read_document(document);
    if (!c.error.empty()) {
      ASSERT_FALSE(settings) << document;
      EXPECT_EQ(settings.error().to_string(), c.error) << document;
      continue;
    }
    ASSERT_TRUE(settings) << document << "\n" << settings.error().to_string();
    Section expected{};
    if (c.change) {
      c.change(expected);
    }
    EXPECT_TRUE((*settings).*field == expected) << document;
  }
}

const std::string kNullIntoText = "cannot deserialize null into string";
const std::string kTagged = "cannot deserialize tagged scalar into string";

TEST(SettingsClientSection, ReadsEveryKeyWithItsValueRules) {
  using C = ClientSettings;
  expect_section<C>(
      "client", &Settings::client,
      {
          {"{}", nullptr, ""},
          {"~", nullptr, ""},
          {"", nullptr, ""},
          {"NULL", nullptr, ""},
          {"{read_local_logs: no}", [](C& c) { c.read_local_logs = false; }, ""},
          {"{dark_mode: Y}", [](C& c) { c.dark_mode = true; }, ""},
          {"{dark_mode: TRUE, restart_in_place: on, show_confirmation_questions: yes, "
           "show_expanded_aliases: 'true'}",
           [](C& c) {
             c.dark_mode = c.restart_in_place = c.show_confirmation_questions =
                 c.show_expanded_aliases = true;
           },
           ""},
          {"{max_status_lines: 0}", [](C& c) { c.max_status_lines = 0; }, ""},
          {"{max_status_lines: 0x10}", [](C& c) { c.max_status_lines = 16; }, ""},
          {"{max_status_lines: ~}", nullptr, ""},
          {"{max_status_lines: }", nullptr, ""},
          {"{edit_mode: files}", [](C& c) { c.edit_mode = EditMode::Files; }, ""},
          {"{edit_mode: 'files'}", [](C& c) { c.edit_mode = EditMode::Files; }, ""},
          {"{edit_mode: toml}", nullptr, ""},
          {"{status_time_format: ''}", [](C& c) { c.status_time_format = ""; }, ""},
          {"{status_datetime_format: '%d'}", [](C& c) { c.status_datetime_format = "%d"; }, ""},
          // Keys match byte for byte; other keys are skipped whole, whatever their value.
          {"{Dark_Mode: true}", nullptr, ""},
          {"{dark-mode: true}", nullptr, ""},
          {"{other: {a: [1, {b: 2}]}, dark_mode: true}", [](C& c) { c.dark_mode = true; }, ""},
          {"'null'", nullptr, "expected mapping start at line 1 column 9"},
          {"[a]", nullptr, "expected mapping start at line 1 column 9"},
          {"{dark_mode: 1}", nullptr, "invalid boolean at line 1 column 21"},
          {"{dark_mode: ~}", nullptr, "invalid boolean at line 1 column 21"},
          {"{dark_mode: !!str true}", nullptr, "invalid boolean at line 1 column 21"},
          {"{dark_mode: [true]}", nullptr, "expected string scalar at line 1 column 21"},
          {"{max_status_lines: -1}", nullptr,
           "`-1` is not a valid unsigned 64-bit integer at line 1 column 28"},
          {"{max_status_lines: !!str 5}", nullptr,
           "`5` is not a valid unsigned 64-bit integer at line 1 column 28"},
          {"{edit_mode: Files}", nullptr,
           "unknown variant `Files`, expected one of toml, files at line 1 column 21"},
          {"{edit_mode: ~}", nullptr,
           "unknown variant `~`, expected one of toml, files at line 1 column 21"},
          {"{status_time_format: ~}", nullptr, kNullIntoText + " at line 1 column 30"},
          {"{dark_mode: true, dark_mode: true}", nullptr,
           "repeated mapping key `dark_mode` at line 1 column 27"},
          {"{x: 1, x: 2}", nullptr, "repeated mapping key `x` at line 1 column 16"},
          {"{dark_mode: true, !x dark_mode: false}", nullptr,
           "duplicate field `dark_mode` at line 1 column 27"},
      });
}

TEST(SettingsSharedSection, ReadsTextsAndOptionalPaths) {
  using S = SharedSettings;
  expect_section<S>("shared", &Settings::shared,
                    {
                        {"{}", nullptr, ""},
                        {"~", nullptr, ""},
                        {"{port: 6924}", nullptr, ""},
                        {"{port: '06924'}", [](S& s) { s.port = "06924"; }, ""},
                        {"{host: '~'}", [](S& s) { s.host = "~"; }, ""},
                        {"{host: true}", [](S& s) { s.host = "true"; }, ""},
                        {"{daemon_cert: ~}", nullptr, ""},
                        {"{daemon_cert: ~/certs/x}", [](S& s) { s.daemon_cert = "~/certs/x"; }, ""},
                        {"{pid_path: ''}", [](S& s) { s.pid_path = ""; }, ""},
                        {"{kelvo_directory: a, runtime_directory: b, alias_file: c, daemon_key: d, "
                         "shared_secret_path: e}",
                         [](S& s) {
                           s.kelvo_directory = "a";
                           s.runtime_directory = "b";
                           s.alias_file = "c";
                           s.daemon_key = "d";
                           s.shared_secret_path = "e";
                         },
                         ""},
                        {"{HOST: x}", nullptr, ""},
                        {"5", nullptr, "expected mapping start at line 1 column 9"},
                        {"'~'", nullptr, "expected mapping start at line 1 column 9"},
                        {"{port: !!int 6924}", nullptr, kTagged + " at line 1 column 16"},
                        {"{port: [1]}", nullptr, "expected string scalar at line 1 column 16"},
                        {"{host: ~}", nullptr, kNullIntoText + " at line 1 column 16"},
                        {"{host: NuLl}", nullptr, kNullIntoText + " at line 1 column 16"},
                        {"{host: }", nullptr, kNullIntoText + " at line 1 column 16"},
                        {"{daemon_cert: ~, daemon_cert: x}", nullptr,
                         "repeated mapping key `daemon_cert` at line 1 column 26"},
                        {"{~: x}", nullptr, kNullIntoText + " at line 1 column 10"},
                        {"{!!int 5: x}", nullptr, kTagged + " at line 1 column 10"},
                        {"{[a]: x}", nullptr, "unexpected end of input at line 1 column 10"},
                    });
}

TEST(SettingsSharedSection, MergedEntriesComeAfterTheOwnOnes) {
  using S = SharedSettings;
  const std::string anchors = "a: &a {host: h1, port: '1'}\nb: &b {port: '2'}\nshared: ";
  auto host_b_port_1 = [](S& s) {
    s.host = "own";
    s.port = "1";
  };
  expect_section<S>("x", &Settings::shared,
                    {
                        {"1\n" + anchors + "{<<: *a, host: own}", host_b_port_1, ""},
                        {"1\n" + anchors + "{host: own, <<: *a}", host_b_port_1, ""},
                        {"1\n" + anchors + "{host: own, <<: [*a, *b]}", host_b_port_1, ""},
                        {"1\n" + anchors + "{<<: ~}", nullptr, ""},
                        {"1\n" + anchors + "{'<<': *a}", nullptr, ""},
                        {"1\n" + anchors + "{<<: 5}", nullptr,
                         "YAML merge value must be mapping or sequence of mappings at line 4 "
                         "column 14"},
                    });
}

TEST(SettingsDaemonSection, ReadsMapsListsAndIntegers) {
  using D = DaemonSettings;
  expect_section<D>(
      "daemon", &Settings::daemon,
      {
          {"{}", nullptr, ""},
          {"{pause_group_on_failure: y, pause_all_on_failure: y, compress_state_file: y}",
           [](D& d) {
             d.pause_group_on_failure = d.pause_all_on_failure = d.compress_state_file = true;
           },
           ""},
          {"{callback: ~}", nullptr, ""},
          {"{callback: 'notify {{ id }}'}", [](D& d) { d.callback = "notify {{ id }}"; }, ""},
          {"{callback_log_lines: 5}", [](D& d) { d.callback_log_lines = 5; }, ""},
          {"{callback_log_line: 5}", nullptr, ""},
          {"{env_vars: ~}", nullptr, ""},
          {"{env_vars: {A: 1, B: x}}",
           [](D& d) {
             d.env_vars = {{"A", "1"}, {"B", "x"}};
           },
           ""},
          {"{shell_command: ~}", nullptr, ""},
          {"{shell_command: []}", [](D& d) { d.shell_command.emplace(); }, ""},
          {"{shell_command: [sh, -c, '{{ kelvo_command_string }}']}",
           [](D& d) {
             d.shell_command = {{"sh", "-c", "{{ kelvo_command_string }}"}};
           },
           ""},
          {"{callback_log_lines: }", nullptr,
           "`` is not a valid unsigned 64-bit integer at line 1 column 30"},
          {"{env_vars: {A: ~}}", nullptr, kNullIntoText + " at line 1 column 24"},
          {"{env_vars: {A: 1, A: 2}}", nullptr, "repeated mapping key `A` at line 1 column 27"},
          {"{shell_command: [sh, ~]}", nullptr, kNullIntoText + " at line 1 column 30"},
          {"{shell_command: sh}", nullptr, "expected sequence start at line 1 column 25"},
      });
}

}  // namespace
}  // namespace kelvo_lib
