#include "platform/template/template.hpp"

#include <gtest/gtest.h>

namespace platform::templates {
namespace {

const Variables kData = {{"cmd", "vim 'a b'"}, {"other", "x"}};

TEST(TemplateRender, RendersVariablesInEveryForm) {
  struct Case {
    std::string source;
    std::string expected;
  };
  const Case cases[] = {
      {"no expressions: -c", "no expressions: -c"},
      {"{{ cmd }}", "vim 'a b'"},
      {"{{cmd}}", "vim 'a b'"},
      {"{{{ cmd }}}", "vim 'a b'"},
      {"{{{cmd}}}", "vim 'a b'"},
      {"{{\tcmd  }}", "vim 'a b'"},
      {"run: {{ cmd }}; {{other}} and {{ cmd }}", "run: vim 'a b'; x and vim 'a b'"},
      {"single { braces } and }} stay", "single { braces } and }} stay"},
      {"", ""},
  };
  for (const auto& c : cases) {
    auto rendered = render(c.source, kData);
    ASSERT_TRUE(rendered) << c.source << ": " << rendered.error().message;
    EXPECT_EQ(*rendered, c.expected) << c.source;
  }
}

TEST(TemplateRender, InsertsValuesVerbatimAndNeverRendersThemAgain) {
  const std::string value = R"(<a href="x">&amp; 'q' \n {{ cmd }} {{{ nope }}}</a>)";
  const Variables data = {{"cmd", value}};
  for (const char* source : {"{{ cmd }}", "{{{ cmd }}}"}) {
    auto rendered = render(source, data);
    ASSERT_TRUE(rendered) << rendered.error().message;
    EXPECT_EQ(*rendered, value) << source;
  }
}

TEST(TemplateRender, FailsOnUnknownNamesAndMalformedExpressions) {
  struct Case {
    std::string source;
    std::string message;
  };
  const Case cases[] = {
      {"{{ cmd }} {{ cmdd }}", "unknown variable 'cmdd' in expression at byte 10"},
      {"{{{ missing }}}", "unknown variable 'missing' in expression at byte 0"},
      {"sh {{ cmd", "unclosed expression at byte 3"},
      {"{{{ cmd }}", "unclosed expression at byte 0"},
      {"{{ }}", "expression '{{ }}' at byte 0 is not a variable name"},
      {"{{ cmd other }}", "expression '{{ cmd other }}' at byte 0 is not a variable name"},
      {"{{#if cmd}}", "expression '{{#if cmd}}' at byte 0 is not a variable name"},
  };
  for (const auto& c : cases) {
    auto rendered = render(c.source, kData);
    ASSERT_FALSE(rendered) << c.source;
    EXPECT_EQ(rendered.error().message, c.message);
  }
}

}  // namespace
}  // namespace platform::templates
