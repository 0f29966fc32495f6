#include "kelvo/src/client/commands/status/query/status_query.hpp"

#include "kelvo/src/client/commands/status/query/column_selection.hpp"
#include "kelvo/src/client/commands/status/query/datetime_value.hpp"
#include "kelvo/src/client/commands/status/query/filters.hpp"
#include "kelvo/src/client/commands/status/query/syntax.hpp"

namespace kelvo {
namespace {

using platform::log::Report;

// Adds the part of the plan that one child of the `query` pair stands for.
platform::Expected<void, Report> apply_clause(const Pair& clause,
                                              const platform::time::DateTime& now,
                                              QueryResult& result) {
  const auto& inner = clause.inner;
  switch (clause.rule) {
    case Rule::column_selection: {
      const auto columns = collect_selected_columns(inner.at(2));
      result.selected_columns.insert(result.selected_columns.end(), columns.begin(), columns.end());
      break;
    }
    case Rule::status_filter:
      result.filters.emplace_back(
          [filter = StatusFilter{inner.at(2).rule, inner.at(1).rule}](const kelvo_lib::Task& task) {
            return matches_status_filter(filter, task);
          });
      break;
    case Rule::label_filter:
      result.filters.emplace_back(
          [filter = TextFilter{std::string(inner.at(2).text), inner.at(1).rule}](
              const kelvo_lib::Task& task) { return matches_label_filter(filter, task); });
      break;
    case Rule::command_filter:
      result.filters.emplace_back(
          [filter = TextFilter{std::string(inner.at(2).text), inner.at(1).rule}](
              const kelvo_lib::Task& task) { return matches_command_filter(filter, task); });
      break;
    case Rule::datetime_filter: {
      auto value = datetime_value_from(inner.at(2), now);
      if (!value)
        return platform::Unexpected{std::move(value).error()};
      result.filters.emplace_back(
          [filter = DateTimeFilter{*value, inner.at(0).rule, inner.at(1).rule}](
              const kelvo_lib::Task& task) { return matches_datetime_filter(filter, task); });
      break;
    }
    case Rule::order_by_condition:
      result.ordering = ordering_from(clause);
      break;
    case Rule::limit_condition: {
      auto limit = limit_from(clause);
      if (!limit)
        return platform::Unexpected{std::move(limit).error()};
      result.limit = *limit;
      break;
    }
    default:
      break;
  }
  return {};
}

}  // namespace

platform::Expected<QueryResult, Report> parse_status_query(std::string_view query,
                                                           std::optional<std::string> group,
                                                           const platform::time::DateTime& now) {
  const auto pairs = parse_query_rule(query);
  if (!pairs) {
    return platform::Unexpected{
        Report(render_syntax_error(query, pairs.error())).wrap("Failed to parse query")};
  }
  QueryResult result;
  result.group = std::move(group);
  if (pairs->empty())
    return result;
  const Pair& root = pairs->front();
  if (root.rule != Rule::query)
    return platform::Unexpected{Report("Expected a valid query")};
  for (const Pair& clause : root.inner) {
    if (auto applied = apply_clause(clause, now, result); !applied) {
      return platform::Unexpected{std::move(applied).error()};
    }
  }
  return result;
}

}  // namespace kelvo
