#include "kelvo/src/client/commands/status/query/syntax.hpp"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Leaves as name'text', inner pairs in braces: query{status_filter{...} EOI''}.
std::string shape(const Pair& pair) {
  std::string out(rule_name(pair.rule));
  if (pair.inner.empty())
    return out + "'" + std::string(pair.text) + "'";
  out += "{";
  for (std::size_t i = 0; i < pair.inner.size(); ++i)
    out += (i > 0 ? " " : "") + shape(pair.inner[i]);
  return out + "}";
}

std::string parse_shape(std::string_view text) {
  const auto pairs = parse_query_rule(text);
  if (!pairs)
    return "error:\n" + render_syntax_error(text, pairs.error());
  EXPECT_EQ(pairs->size(), 1u);
  EXPECT_EQ(pairs->front().text, text) << "the query spans the whole text";
  return shape(pairs->front());
}

TEST(QuerySyntax, BuildsPairTreesWithTheTypedTexts) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "query{EOI''}"},
      {"   ", "query{EOI''}"},
      {"STATUS=Running",
       "query{status_filter{column_status'STATUS' eq'=' status_running'Running'} EOI''}"},
      {"status  =  running ",
       "query{status_filter{column_status'status' eq'=' status_running'running'} EOI''}"},
      {"status!=paused",
       "query{status_filter{column_status'status' neq'!=' status_paused'paused'} EOI''}"},
      {"label=my task order_by id",
       "query{label_filter{column_label'label' eq'=' label'my task order_by id'} EOI''}"},
      {"label = a  b  ", "query{label_filter{column_label'label' eq'=' label'a  b'} EOI''}"},
      {"command%=ls\t",
       "query{command_filter{column_command'command' contains'%=' command'ls\t'} EOI''}"},
      {"first 5", "query{limit_condition{first'first' limit_count'5'} EOI''}"},
      {"LAST 10", "query{limit_condition{last'LAST' limit_count'10'} EOI''}"},
      {"first 1 0", "query{limit_condition{first'first' limit_count'1 0'} EOI''}"},
      {"columns=id,status status=running",
       "query{column_selection{columns_word'columns' eq'=' multiple_columns{column{column_id'id'} "
       "column{column_status'status'}}} status_filter{column_status'status' eq'=' "
       "status_running'running'} EOI''}"},
      {"columns = id , end",
       "query{column_selection{columns_word'columns' eq'=' "
       "multiple_columns{column{column_id'id'} column{column_end'end'}}} EOI''}"},
      {"order_by id", "query{order_by_condition{order_by'order_by' column{column_id'id'}} EOI''}"},
      {"Order_By ID DESC",
       "query{order_by_condition{order_by'Order_By' column{column_id'ID'} descending'DESC'} "
       "EOI''}"},
      {"order_by dependencies desc",
       "query{order_by_condition{order_by'order_by' "
       "column{column_dependencies'dependencies'} descending'desc'} EOI''}"},
      {"status=runningorder_by id",
       "query{status_filter{column_status'status' eq'=' status_running'running'} "
       "order_by_condition{order_by'order_by' column{column_id'id'}} EOI''}"},
      {"status=running order_by id first 3",
       "query{status_filter{column_status'status' eq'=' status_running'running'} "
       "order_by_condition{order_by'order_by' column{column_id'id'}} limit_condition{first'first' "
       "limit_count'3'} EOI''}"},
      {"start>2023-05-2112:03:17",
       "query{datetime_filter{column_start'start' gt'>' datetime'2023-05-2112:03:17'} EOI''}"},
      {"start > 2023-05-21 12:03:17",
       "query{datetime_filter{column_start'start' gt'>' datetime'2023-05-21 12:03:17'} EOI''}"},
      {"start>2023-05-21",
       "query{datetime_filter{column_start'start' gt'>' date'2023-05-21'} EOI''}"},
      {"start>12:03", "query{datetime_filter{column_start'start' gt'>' time'12:03'} EOI''}"},
      {"start > 2023 - 05 - 21",
       "query{datetime_filter{column_start'start' gt'>' date'2023 - 05 - 21'} EOI''}"},
      {"end<12:30 first 5",
       "query{datetime_filter{column_end'end' lt'<' time'12:30 '} "
       "limit_condition{first'first' limit_count'5'} EOI''}"},
      {"enqueue_at=2024-01-01 status=queued label=x",
       "query{datetime_filter{column_enqueue_at'enqueue_at' eq'=' date'2024-01-01'} "
       "status_filter{column_status'status' eq'=' status_queued'queued'} "
       "label_filter{column_label'label' eq'=' label'x'} EOI''}"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(parse_shape(text), expected) << text;
}

TEST(QuerySyntax, RendersTheFurthestFailureWithTheExpectedRules) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"foo", "error:\n --> 1:1\n  |\n1 | foo\n  | ^---\n  |\n  = expected query"},
      {"status=running x",
       "error:\n --> 1:16\n  |\n1 | status=running x\n  |                ^---\n  |\n"
       "  = expected EOI, column_status, column_command, column_label, datetime_filter, order_by, "
       "or "
       "limit_condition"},
      {"label=", "error:\n --> 1:7\n  |\n1 | label=\n  |       ^---\n  |\n  = expected label"},
      {"5", "error:\n --> 1:1\n  |\n1 | 5\n  | ^---\n  |\n  = expected query"},
      {"status=\trunning",
       "error:\n --> 1:8\n  |\n1 | status=\trunning\n  |        ^---\n  |\n  = expected "
       "status_queued, "
       "status_stashed, status_paused, status_running, status_success, or status_failed"},
      {"order_by id ascending",
       "error:\n --> 1:16\n  |\n1 | order_by id ascending\n  |                ^---\n  |\n"
       "  = expected EOI or limit_condition"},
      {"order_by priority",
       "error:\n --> 1:10\n  |\n1 | order_by priority\n  |          ^---\n  |\n  = expected "
       "column"},
      {"first x",
       "error:\n --> 1:7\n  |\n1 | first x\n  |       ^---\n  |\n  = expected limit_count"},
      {"start<=12:00",
       "error:\n --> 1:7\n  |\n1 | start<=12:00\n  |       ^---\n  |\n  = expected datetime, date, "
       "or time"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(parse_shape(text), expected) << text;

  // Each of these fails somewhere; the tree is never partial.
  for (const std::string_view text :
       {"first 3 status=running", "status=running columns=id", "columns=id columns=id",
        "columns=priority", "order_by id order_by id", "first 1 last 1",
        "status = running\tfirst 1", "label"}) {
    EXPECT_FALSE(parse_query_rule(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace kelvo
