#include "kelvo/src/client/commands/edit/editor.hpp"

#include <memory>

#include "platform/log/event.hpp"
#include "platform/os/platform_test_support.hpp"
#include "platform/os/scoped_env_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(EditRunEditorVariable, AnUnreadableEditorVariableIsRefusedBeforeAnythingElse) {
  auto sink = std::make_shared<platform::log::CaptureSink>();
  platform::log::ScopedSink scoped(sink);
  const std::optional<std::string> values[] = {
      std::nullopt, "vi" + std::string(platform::os::testing::kNotUnicode)};
  for (const auto& value : values) {
    platform::os::ScopedEnv env;
    env.set("EDITOR", value);
    auto result = run_editor(kelvo_lib::Settings{}, "tasks.toml");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().chain(),
              std::vector<std::string>{"The '$EDITOR' environment variable couldn't be read. "
                                       "Aborting."});
  }
  EXPECT_TRUE(sink->events().empty());
}

}  // namespace
}  // namespace kelvo
