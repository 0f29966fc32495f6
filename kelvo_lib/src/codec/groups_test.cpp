#include "kelvo_lib/src/codec/groups.hpp"

#include "kelvo_lib/src/cbor/cbor_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo_lib {
namespace {

using cbor::testing::map;
using cbor::testing::text;

std::string group(const std::string& status, const std::string& parallel) {
  return map(2) + text("status") + status + text("parallel_tasks") + parallel;
}

TEST(CodecGroups, GroupsByNameWithTheirStatus) {
  const std::string running = group(text("Running"), "01");
  const struct {
    std::string hex;
    std::string expected;
  } cases[] = {
      {map(0), "{}"},
      {map(2) + text("b") + group(text("Paused"), "02") + text("a") + group(text("Reset"), "00"),
       "{\"a\": Group { status: Reset, parallel_tasks: 0 }, \"b\": Group { status: Paused, "
       "parallel_tasks: 2 }}"},
      {map(2) + text("default") + running + text("default") + group(text("Paused"), "03"),
       "{\"default\": Group { status: Paused, parallel_tasks: 3 }}"},
      {"bf" + text("x") + map(3) + text("parallel_tasks") + "05" + text("other") + "f6" +
           text("status") + text("Running") + "ff",
       "{\"x\": Group { status: Running, parallel_tasks: 5 }}"},
      // A status without payload leaves the value of its one-entry map unread: the groups map
      // then meets it where the next name should stand.
      {"bf" + text("x") + map(2) + text("parallel_tasks") + "05" + text("status") + map(1) +
           text("Running") + "f6" + "ff",
       "Semantic(None, \"invalid type: null, expected string\")"},
      {map(1) + text("x") + group(text("running"), "01"),
       "Semantic(None, \"unknown variant `running`, expected one of `Running`, `Paused`, "
       "`Reset`\")"},
      {map(1) + text("x") + map(1) + text("status") + text("Running"),
       "Semantic(None, \"missing field `parallel_tasks`\")"},
      {map(1) + text("x") + map(0), "Semantic(None, \"missing field `status`\")"},
      {map(1) + "41 78" + running, "Semantic(None, \"invalid type: bytes, expected string\")"},
      {map(1) + text("x") + group(text("Running"), "20"),
       "Semantic(None, \"unexpected negative integer\")"},
      {cbor::testing::array(0), "Semantic(None, \"invalid type: sequence, expected map\")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cbor::testing::read_hex(c.hex, deserialize_groups), c.expected) << c.hex;
  }
}

}  // namespace
}  // namespace kelvo_lib
