#include "json/json_writer.hpp"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using Json = nlohmann::ordered_json;

std::string dumped(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string written(std::string_view text) {
  std::string out;
  JsonWriter(out).value(text);
  return out;
}

// Whatever the text, the writer's bytes are the serializer's.
TEST(JsonWriter, StringsAsTheSerializerWritesThem) {
  const std::string_view texts[] = {
      "",
      "plain text",
      "quote \" backslash \\ slash /",
      "\b\t\n\f\r",
      std::string_view("\0\x01\x1b\x1f\x7f", 5),
      "\u00fc \u65e5\u672c \U0001F600",
      "tab\tat the end\t",
      "\xff",
      "a\x80z",
      "\xc0\xaf overlong",
      "\xed\xa0\x80 surrogate",
      "\xf4\x90\x80\x80 beyond U+10FFFF",
      "\xf5\x80",
      "cut \xe2\x82",
      "\xe2\x82 cut in the middle",
      "\xe2\x28\xa1",
      "\xf0\x9f\x98 \"\n",
  };
  for (const std::string_view text : texts)
    EXPECT_EQ(written(text), dumped(Json(std::string(text)))) << testing::PrintToString(text);
}

TEST(JsonWriter, NestedValuesNumbersAndNull) {
  std::string out;
  JsonWriter json(out);
  json.begin_object();
  json.key("empty");
  json.begin_object();
  json.end_object();
  json.key("list");
  json.begin_array();
  json.value(std::numeric_limits<std::uint64_t>::max());
  json.value(std::numeric_limits<std::int64_t>::min());
  json.value(std::int32_t{-5});
  json.begin_array();
  json.end_array();
  json.null();
  json.begin_object();
  json.key("k\n");
  json.value("v");
  json.end_object();
  json.end_array();
  json.key("last");
  json.value(0);
  json.end_object();

  Json expected = Json::object();
  expected["empty"] = Json::object();
  expected["list"] = Json::array({std::numeric_limits<std::uint64_t>::max(),
                                  std::numeric_limits<std::int64_t>::min(), -5, Json::array(),
                                  nullptr, Json::object({{"k\n", "v"}})});
  expected["last"] = 0;
  EXPECT_EQ(out, dumped(expected));
}

}  // namespace
}  // namespace kelvo_lib
