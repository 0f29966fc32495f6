#include "kelvo_lib/src/json/json_writer.hpp"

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
