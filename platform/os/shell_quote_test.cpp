#include "platform/os/shell_quote.hpp"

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

TEST(ShellQuote, ThisPlatformUsesThePosixDialect) {
  EXPECT_EQ(quote_shell_word("a b"), "'a b'");
  EXPECT_EQ(quote_shell_word(""), "''");
}

}  // namespace
}  // namespace platform::os
