#include "kelvo/src/client/commands/confirm.hpp"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/os/io_error.hpp"
#include "platform/os/platform_test_support.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

File memory_file() {
  return File(std::tmpfile(), &std::fclose);
}

std::string contents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;)
    text.push_back(static_cast<char>(c));
  return text;
}

struct Outcome {
  std::optional<Answer> answer;
  std::string out;
  std::string err;
};

Outcome ask(const std::string& input, std::vector<std::uint64_t> ids = {3, 4}) {
  File in = memory_file(), out = memory_file();
  std::fwrite(input.data(), 1, input.size(), in.get());
  std::rewind(in.get());
  std::string told;
  const auto answer = ask_confirmation("remove", ids, in.get(), out.get(),
                                       [&](std::string_view text) { told += text; });
  return {answer ? std::optional<Answer>(*answer) : std::nullopt, contents(out.get()), told};
}

constexpr const char* kPrompt = "Do you want to continue [Y/n]: ";

TEST(ConfirmPrompt, AnswersByTheirFirstCharacter) {
  struct Case {
    std::string input;
    Answer expected;
    int prompts;
  };
  const std::vector<Case> cases{
      {"y\n", Answer::Confirmed, 1},   {"Yes please\n", Answer::Confirmed, 1},
      {"\n", Answer::Confirmed, 1},    {"\r\n", Answer::Confirmed, 1},
      {"y\r\n", Answer::Confirmed, 1}, {"y", Answer::Confirmed, 1},
      {"n\n", Answer::Refused, 1},     {"No\n", Answer::Refused, 1},
      {"x\nn\n", Answer::Refused, 2},  {" y\nY\n", Answer::Confirmed, 2},
      {"", Answer::Refused, 1},        {"maybe\n", Answer::Refused, 2},
  };
  for (const auto& c : cases) {
    const Outcome outcome = ask(c.input);
    ASSERT_TRUE(outcome.answer) << c.input;
    EXPECT_EQ(*outcome.answer, c.expected) << c.input;
    std::string prompts;
    for (int i = 0; i < c.prompts; ++i)
      prompts += kPrompt;
    EXPECT_EQ(outcome.out, prompts) << c.input;
    const std::string question = "You are trying to remove: task3, task4\n";
    EXPECT_EQ(outcome.err, c.expected == Answer::Refused ? question + "Aborted!\n" : question)
        << c.input;
  }
}

TEST(ConfirmPrompt, AnEmptyIdListEndsInTheColon) {
  EXPECT_EQ(ask("y\n", {}).err, "You are trying to remove: \n");
}

TEST(ConfirmPrompt, InvalidUtf8IsAnError) {
  const Outcome outcome = ask("\xff\n");
  EXPECT_FALSE(outcome.answer);
}

TEST(ConfirmPrompt, APromptThatCannotBeWrittenIsTheSystemsError) {
  File in = memory_file();
  File full(std::fopen(platform::os::testing::kFullDevice, "w"), &std::fclose);
  ASSERT_NE(full, nullptr);
  const auto answer =
      ask_confirmation("remove", {3}, in.get(), full.get(), [](std::string_view) {});
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.error().chain(),
            std::vector<std::string>{
                platform::IoError::from_os(platform::os::testing::kDiskFull).message()});
}

}  // namespace
}  // namespace kelvo
