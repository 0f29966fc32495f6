#include "platform/os/shell_quote.hpp"

#include "platform/os/platform_test_support.hpp"
#include "platform/os/scoped_env_test_support.hpp"

#include <gtest/gtest.h>

namespace platform::os {
namespace {

struct Case {
  std::string text;
  std::string quoted;
};

TEST(ShellQuote, PosixDialect) {
  const Case cases[] = {
      {"/tmp/kelvo-edit/tasks.toml", "/tmp/kelvo-edit/tasks.toml"},
      {"a+b,c-d.e/f=g_h09XZ", "a+b,c-d.e/f=g_h09XZ"},
      {"", "''"},
      {"with space", "'with space'"},
      {"it's", "'it'\\''s'"},
      {"wow!", "'wow'\\!''"},
      {R"(C:\Users\me\tmp dir)", R"('C:\Users\me\tmp dir')"},
      {"$HOME;rm *", "'$HOME;rm *'"},
      {"tab\there", "'tab\there'"},
      {"ünïcode", "'ünïcode'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(quote_posix_word(c.text), c.quoted) << c.text;
}

TEST(ShellQuote, WindowsDialect) {
  const Case cases[] = {
      {R"(C:\Users\me\tasks.toml)", R"(C:\Users\me\tasks.toml)"},
      {"it's&<fine>", "it's&<fine>"},
      {"", R"("")"},
      {R"(C:\Users\me\tmp dir\tasks.toml)", R"("C:\Users\me\tmp dir\tasks.toml")"},
      {"tab\there", "\"tab\there\""},
      {"line\nfeed", "\"line\nfeed\""},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(a\\"b)", R"("a\\\\\"b")"},
      {R"(C:\dir with space\)", R"("C:\dir with space\\")"},
      {R"(ends in two \\)", R"("ends in two \\\\")"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(quote_windows_word(c.text), c.quoted) << c.text;
}

TEST(ShellQuote, ThisPlatformsDialectFollowsMsystemOnWindowsOnly) {
  struct DialectCase {
    std::optional<std::string> msystem;
    std::string quoted;
  };
#ifdef _WIN32
  // A POSIX-style shell on Windows sets MSYSTEM to valid Unicode, an empty value too.
  const DialectCase cases[] = {
      {std::nullopt, R"("a b")"},
      {"MINGW64", "'a b'"},
      {"", "'a b'"},
      {std::string(testing::kNotUnicode), R"("a b")"},
  };
#else
  const DialectCase cases[] = {{std::nullopt, "'a b'"}, {"MINGW64", "'a b'"}};
#endif
  for (const auto& c : cases) {
    ScopedEnv env;
    env.set("MSYSTEM", c.msystem);
    EXPECT_EQ(quote_shell_word("a b"), c.quoted) << c.msystem.value_or("<unset>");
  }
}

}  // namespace
}  // namespace platform::os
