#include "platform/table/table.hpp"

#include "platform/os/scoped_env_test_support.hpp"

#include <gtest/gtest.h>

namespace platform::table {
namespace {

const Terminal kPipe{false, std::nullopt};

std::vector<Cell> cells(const std::vector<std::string>& texts) {
  std::vector<Cell> result;
  for (const std::string& text : texts)
    result.push_back(Cell{text, {}});
  return result;
}

Table status_like(std::optional<std::size_t> max_height = std::nullopt) {
  Table table;
  table.set_borders(Borders::horizontal_rules());
  table.set_header(cells({"Id", "Status", "Command"}));
  table.add_row(Row{cells({"0", "Running", "sleep 60"}), max_height});
  table.add_row(Row{cells({"12", "Queued", "echo a\necho bb\necho c"}), max_height});
  return table;
}

TEST(TableRender, HorizontalRulesWithMultiLineCells) {
  EXPECT_EQ(status_like().render(kPipe),
            "───────────────────────\n"
            " Id  Status   Command  \n"
            "═══════════════════════\n"
            " 0   Running  sleep 60 \n"
            "───────────────────────\n"
            " 12  Queued   echo a   \n"
            "              echo bb  \n"
            "              echo c   \n"
            "───────────────────────");
}

TEST(TableRender, MaxHeightCutsRowsButNeverTheHeader) {
  for (const std::size_t height : {std::size_t{0}, std::size_t{1}}) {
    EXPECT_EQ(status_like(height).render(kPipe),
              "───────────────────────\n"
              " Id  Status   Command  \n"
              "═══════════════════════\n"
              " 0   Running  sleep 60 \n"
              "───────────────────────\n"
              " 12  Queued   echo a…  \n"
              "───────────────────────");
  }
  Table tall;
  tall.set_header(cells({"a\nb\nc"}));
  tall.add_row(Row{cells({"1\n2\n3"}), 2});
  EXPECT_EQ(tall.render(kPipe), " a  \n b  \n c  \n 1  \n 2… ");
}

TEST(TableRender, HeaderBox) {
  Table box;
  box.set_borders(Borders::header_box());
  box.set_header(cells({"Task 3: ", "completed successfully"}));
  EXPECT_EQ(box.render(kPipe),
            "┌───────────────────────────────────┐\n"
            "│ Task 3:    completed successfully │\n"
            "└───────────────────────────────────┘");
  Table two_lines;
  two_lines.set_borders(Borders::header_box());
  two_lines.set_header(cells({"Task 4: ", "errored\nby the daemon"}));
  EXPECT_EQ(two_lines.render(kPipe),
            "┌──────────────────────────┐\n"
            "│ Task 4:    errored       │\n"
            "│            by the daemon │\n"
            "└──────────────────────────┘");
}

TEST(TableRender, BorderlessWithRightAlignedLabels) {
  Table details;
  details.set_column_style(0, ColumnStyle{0, 0, Alignment::Right});
  details.add_row(Row{cells({"Command:", "ls -la"}), std::nullopt});
  details.add_row(Row{cells({"Path:", "/home/user/a longer path"}), std::nullopt});
  details.add_row(Row{cells({"End:", "Tue, 1 Jul 2003 10:52:37 +0200"}), std::nullopt});
  EXPECT_EQ(details.render(kPipe),
            "Command: ls -la                         \n"
            "   Path: /home/user/a longer path       \n"
            "    End: Tue, 1 Jul 2003 10:52:37 +0200 ");
}

TEST(TableRender, WrapsToTheTerminalWidthOnly) {
  Table table;
  table.set_borders(Borders::horizontal_rules());
  table.set_header(cells({"Id", "Command"}));
  table.add_row(Row{cells({"7", "cargo build --release && ./target/x"}), std::nullopt});
  const std::string kUnwrapped =
      "─────────────────────────────────────────\n"
      " Id  Command                             \n"
      "═════════════════════════════════════════\n"
      " 7   cargo build --release && ./target/x \n"
      "─────────────────────────────────────────";
  EXPECT_EQ(table.render(kPipe), kUnwrapped);
  EXPECT_EQ(table.render(Terminal{false, 20}), kUnwrapped);
  EXPECT_EQ(table.render(Terminal{true, 100}), kUnwrapped);
  EXPECT_EQ(table.render(Terminal{true, 20}),
            "────────────────────\n"
            " Id  Command        \n"
            "════════════════════\n"
            " 7   cargo build    \n"
            "     --release &&   \n"
            "     ./target/x     \n"
            "────────────────────");
  // A word wider than its column is broken inside.
  Table word;
  word.add_row(Row{cells({"abcdefghij"}), 2});
  EXPECT_EQ(word.render(Terminal{true, 6}), " abcd \n efg… ");
}

TEST(TableRender, WideAndCombiningCharacters) {
  Table table;
  table.set_borders(Borders::header_box());
  table.set_header(cells({"日本", "e\u0301", "x"}));
  EXPECT_EQ(table.render(kPipe),
            "┌──────────────┐\n"
            "│ 日本   e\u0301   x │\n"
            "└──────────────┘");
  Table wrapped;
  wrapped.add_row(Row{cells({"日本語のテキスト"}), std::nullopt});
  EXPECT_EQ(wrapped.render(Terminal{true, 9}), " 日本語  \n のテキ  \n スト    ");
}

TEST(TableRender, Styles) {
  Table table;
  table.set_header(cells({"Status"}));
  table.add_row(Row{{Cell{"Running", os::TextStyle{10, false}}}, std::nullopt});
  table.add_row(Row{{Cell{"Task 1", os::TextStyle{std::nullopt, true}}}, std::nullopt});
  const std::string kPlain = " Status  \n Running \n Task 1  ";
  const std::string kStyled = " Status  \n \x1b[38;5;10mRunning\x1b[0m \n \x1b[1mTask 1\x1b[0m  ";
  const std::string kNoColour = " Status  \n Running \n \x1b[1mTask 1\x1b[0m  ";
  const struct {
    bool forced;
    bool terminal;
    bool colours;
    std::string expected;
  } cases[] = {
      {false, false, true, kPlain},    {true, false, true, kStyled},
      {false, true, true, kStyled},    {true, false, false, kNoColour},
      {false, true, false, kNoColour},
  };
  for (const auto& c : cases) {
    table.force_styling(c.forced);
    EXPECT_EQ(table.render(Terminal{c.terminal, std::nullopt, c.colours}), c.expected)
        << c.forced << c.terminal << c.colours;
  }
}

// The user's NO_COLOR takes the colours of a table on standard output; an empty value does not.
TEST(TableRender, StandardOutputHasColoursUnlessTheUserAsksForNone) {
  const struct {
    std::optional<std::string> no_color;
    bool colours;
  } cases[] = {{std::nullopt, true}, {"", true}, {"1", false}, {"yes", false}};
  for (const auto& c : cases) {
    os::ScopedEnv env;
    env.set("NO_COLOR", c.no_color);
    EXPECT_EQ(Terminal::standard_output().colours, c.colours) << c.no_color.value_or("-");
  }
}

// A large table is written in bounded pieces that make up the rendered text; a small one whole.
TEST(TableRender, WritesTheRenderedTextInPieces) {
  Table small = status_like(1);
  Table large = status_like();
  for (int i = 0; i < 5000; ++i)
    large.add_row(
        Row{cells({std::to_string(i), "Done", "make -j 6 all\nmake test"}), std::nullopt});
  for (const Table* table : {&small, &large}) {
    std::vector<std::string> pieces;
    table->write_to(kPipe, [&](std::string_view piece) { pieces.emplace_back(piece); });
    std::string joined;
    for (const std::string& piece : pieces) {
      EXPECT_LT(piece.size(), 70'000u);
      joined += piece;
    }
    EXPECT_EQ(joined, table->render(kPipe));
    EXPECT_EQ(pieces.size() > 1, table == &large);
  }
  std::string appended = "before\n";
  small.render_to(kPipe, appended);
  EXPECT_EQ(appended, "before\n" + small.render(kPipe));
}

}  // namespace
}  // namespace platform::table
