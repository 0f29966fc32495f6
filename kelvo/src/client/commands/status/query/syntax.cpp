#include "kelvo/src/client/commands/status/query/syntax.hpp"

#include <algorithm>
#include <utility>

#include "platform/text/utf8.hpp"

namespace kelvo {
namespace {

// A packrat-free recursive matcher. Spaces are skipped between the items of every sequence and
// before each further item of a repetition; keyword literals ignore ASCII letter case.
class Matcher {
 public:
  explicit Matcher(std::string_view text) : text_(text) {}

  bool match(std::vector<Pair>& out) {
    out_ = &out;
    return query();
  }

  QuerySyntaxError error() const {
    std::vector<Rule> expected = attempts_;
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    return QuerySyntaxError{attempt_pos_, std::move(expected)};
  }

 private:
  // Runs a normal rule: a pair when it matches, else a record of what was expected (see track).
  template <typename Body>
  bool rule(Rule rule, Body&& body) {
    const std::size_t start = pos_;
    const std::size_t index = attempt_pos_ == start ? attempts_.size() : 0;
    const std::size_t before = attempts_at(start);
    std::vector<Pair> inner;
    std::vector<Pair>* outer = std::exchange(out_, &inner);
    const bool matched = body();
    out_ = outer;
    if (matched) {
      out_->push_back(Pair{rule, start, pos_, text_.substr(start, pos_ - start), std::move(inner)});
      return true;
    }
    track(rule, start, index, before);
    pos_ = start;
    return false;
  }

  std::size_t attempts_at(std::size_t position) const {
    return attempt_pos_ == position ? attempts_.size() : 0;
  }

  // Keeps the rules expected at the furthest position. A failed rule whose inner rules left
  // exactly one record there is named by that record; otherwise it replaces their records.
  void track(Rule rule, std::size_t position, std::size_t index, std::size_t before) {
    const std::size_t now = attempts_at(position);
    if (now > before && now - before == 1)
      return;
    if (position == attempt_pos_ && index < attempts_.size())
      attempts_.resize(index);
    if (position > attempt_pos_) {
      attempts_.clear();
      attempt_pos_ = position;
    }
    if (position == attempt_pos_)
      attempts_.push_back(rule);
  }

  // Undoes the position and the pairs of a sequence that fails part-way.
  template <typename Body>
  bool sequence(Body&& body) {
    const std::size_t start = pos_;
    const std::size_t count = out_->size();
    if (body())
      return true;
    pos_ = start;
    out_->erase(out_->begin() + static_cast<std::ptrdiff_t>(count), out_->end());
    return false;
  }

  void skip() {
    while (pos_ < text_.size() && text_[pos_] == ' ')
      ++pos_;
  }

  // Further items of a repetition, each after skipped spaces.
  template <typename Item>
  void more(Item&& item) {
    while (sequence([&] {
      skip();
      return item();
    })) {
    }
  }

  template <typename Item>
  bool one_or_more(Item&& item) {
    if (!item())
      return false;
    more(item);
    return true;
  }

  template <typename Item>
  bool exactly(int count, Item&& item) {
    return sequence([&] {
      for (int i = 0; i < count; ++i) {
        if (i > 0)
          skip();
        if (!item())
          return false;
      }
      return true;
    });
  }

  bool literal(std::string_view expected) {
    if (text_.substr(pos_).starts_with(expected)) {
      pos_ += expected.size();
      return true;
    }
    return false;
  }

  // `lowercase` holds no capitals; input capitals A to Z count as their lower-case letters.
  bool literal_ignoring_case(std::string_view lowercase) {
    if (text_.size() - pos_ < lowercase.size())
      return false;
    for (std::size_t i = 0; i < lowercase.size(); ++i) {
      char c = text_[pos_ + i];
      if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
      if (c != lowercase[i])
        return false;
    }
    pos_ += lowercase.size();
    return true;
  }

  bool any() {
    if (pos_ >= text_.size())
      return false;
    pos_ += platform::utf8::decode_one(text_.substr(pos_)).length;
    return true;
  }

  bool digit() {
    if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9')
      return false;
    ++pos_;
    return true;
  }

  bool keyword(Rule rule_id, std::string_view word) {
    return rule(rule_id, [&] { return literal_ignoring_case(word); });
  }

  bool eoi() {
    return rule(Rule::EOI, [&] { return pos_ == text_.size(); });
  }
  bool eq() { return keyword(Rule::eq, "="); }
  bool neq() { return keyword(Rule::neq, "!="); }
  bool lt() { return keyword(Rule::lt, "<"); }
  bool gt() { return keyword(Rule::gt, ">"); }
  bool contains() { return keyword(Rule::contains, "%="); }
  bool column_id() { return keyword(Rule::column_id, "id"); }
  bool column_status() { return keyword(Rule::column_status, "status"); }
  bool column_command() { return keyword(Rule::column_command, "command"); }
  bool column_label() { return keyword(Rule::column_label, "label"); }
  bool column_path() { return keyword(Rule::column_path, "path"); }
  bool column_enqueue_at() { return keyword(Rule::column_enqueue_at, "enqueue_at"); }
  bool column_dependencies() { return keyword(Rule::column_dependencies, "dependencies"); }
  bool column_start() { return keyword(Rule::column_start, "start"); }
  bool column_end() { return keyword(Rule::column_end, "end"); }
  bool status_queued() { return keyword(Rule::status_queued, "queued"); }
  bool status_stashed() { return keyword(Rule::status_stashed, "stashed"); }
  bool status_paused() { return keyword(Rule::status_paused, "paused"); }
  bool status_running() { return keyword(Rule::status_running, "running"); }
  bool status_success() { return keyword(Rule::status_success, "success"); }
  bool status_failed() { return keyword(Rule::status_failed, "failed"); }
  bool order_by() { return keyword(Rule::order_by, "order_by"); }
  bool ascending() { return keyword(Rule::ascending, "asc"); }
  bool descending() { return keyword(Rule::descending, "desc"); }
  bool first() { return keyword(Rule::first, "first"); }
  bool last() { return keyword(Rule::last, "last"); }

  bool column() {
    return rule(Rule::column, [&] {
      return column_id() || column_status() || column_command() || column_label() ||
             column_path() || column_enqueue_at() || column_dependencies() || column_start() ||
             column_end();
    });
  }

  bool multiple_columns() {
    return rule(Rule::multiple_columns, [&] {
      if (!column())
        return false;
      skip();
      const auto comma_column = [&] {
        return sequence([&] {
          if (!literal(","))
            return false;
          skip();
          return column();
        });
      };
      if (comma_column())
        more(comma_column);
      return true;
    });
  }

  bool column_selection() {
    return rule(Rule::column_selection, [&] {
      if (!keyword(Rule::columns_word, "columns"))
        return false;
      skip();
      if (!eq())
        return false;
      skip();
      return multiple_columns();
    });
  }

  bool status_filter() {
    return rule(Rule::status_filter, [&] {
      if (!column_status())
        return false;
      skip();
      if (!(eq() || neq()))
        return false;
      skip();
      return status_queued() || status_stashed() || status_running() || status_paused() ||
             status_success() || status_failed();
    });
  }

  // A text value takes every character up to the end, less the spaces at its end.
  bool text_value(Rule rule_id) {
    return rule(rule_id, [&] { return one_or_more([&] { return any(); }); });
  }

  bool text_filter(Rule filter, Rule column_rule, Rule value) {
    return rule(filter, [&] {
      if (!(column_rule == Rule::column_label ? column_label() : column_command()))
        return false;
      skip();
      if (!(eq() || neq() || contains()))
        return false;
      skip();
      return text_value(value);
    });
  }

  bool label_filter() { return text_filter(Rule::label_filter, Rule::column_label, Rule::label); }
  bool command_filter() {
    return text_filter(Rule::command_filter, Rule::column_command, Rule::command);
  }

  bool digits(int count) {
    return exactly(count, [&] { return digit(); });
  }

  // DIGIT{4} "-" DIGIT{2} "-" DIGIT{2}, with spaces allowed between all pieces.
  bool date_pieces() {
    return sequence([&] {
      if (!digits(4))
        return false;
      skip();
      if (!literal("-"))
        return false;
      skip();
      if (!digits(2))
        return false;
      skip();
      if (!literal("-"))
        return false;
      skip();
      return digits(2);
    });
  }

  // DIGIT{2} ":" DIGIT{2} (":" DIGIT{2})?; spaces before a missing seconds part stay matched.
  bool time_pieces() {
    return sequence([&] {
      if (!digits(2))
        return false;
      skip();
      if (!literal(":"))
        return false;
      skip();
      if (!digits(2))
        return false;
      skip();
      sequence([&] {
        if (!literal(":"))
          return false;
        skip();
        return digits(2);
      });
      return true;
    });
  }

  bool datetime() {
    return rule(Rule::datetime, [&] {
      if (!date_pieces())
        return false;
      skip();
      return time_pieces();
    });
  }
  bool date() {
    return rule(Rule::date, [&] { return date_pieces(); });
  }
  bool time() {
    return rule(Rule::time, [&] { return time_pieces(); });
  }

  bool datetime_filter() {
    return rule(Rule::datetime_filter, [&] {
      if (!(column_start() || column_end() || column_enqueue_at()))
        return false;
      skip();
      if (!(eq() || neq() || lt() || gt()))
        return false;
      skip();
      return datetime() || date() || time();
    });
  }

  bool order_by_condition() {
    return rule(Rule::order_by_condition, [&] {
      if (!order_by())
        return false;
      skip();
      if (!column())
        return false;
      skip();
      if (!ascending())
        descending();
      return true;
    });
  }

  bool limit_count() {
    return rule(Rule::limit_count, [&] { return one_or_more([&] { return digit(); }); });
  }

  bool limit_condition() {
    return rule(Rule::limit_condition, [&] {
      if (!(first() || last()))
        return false;
      skip();
      return limit_count();
    });
  }

  bool filter() {
    return datetime_filter() || status_filter() || label_filter() || command_filter();
  }

  bool query() {
    return rule(Rule::query, [&] {
      skip();
      column_selection();
      skip();
      if (filter())
        more([&] { return filter(); });
      skip();
      order_by_condition();
      skip();
      limit_condition();
      skip();
      return eoi();
    });
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::vector<Pair>* out_ = nullptr;
  // The furthest position at which a normal rule failed, and what was expected there.
  std::size_t attempt_pos_ = 0;
  std::vector<Rule> attempts_;
};

std::string expected_list(const std::vector<Rule>& rules) {
  std::string out;
  for (std::size_t i = 0; i < rules.size(); ++i) {
    if (i > 0)
      out += rules.size() == 2 ? " or " : i + 1 == rules.size() ? ", or " : ", ";
    out += rule_name(rules[i]);
  }
  return out;
}

}  // namespace

platform::Expected<std::vector<Pair>, QuerySyntaxError> parse_query_rule(std::string_view text) {
  Matcher matcher(text);
  std::vector<Pair> pairs;
  if (!matcher.match(pairs))
    return platform::Unexpected{matcher.error()};
  return pairs;
}

std::string render_syntax_error(std::string_view text, const QuerySyntaxError& error) {
  const std::size_t position = std::min(error.position, text.size());
  const std::size_t line_start = text.substr(0, position).rfind('\n');
  const std::size_t start = line_start == std::string_view::npos ? 0 : line_start + 1;
  const std::size_t line_end = std::min(text.find('\n', position), text.size());
  const std::size_t line =
      static_cast<std::size_t>(
          std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(start), '\n')) +
      1;
  const std::string_view before = text.substr(start, position - start);
  const std::size_t column =
      static_cast<std::size_t>(
          std::count_if(before.begin(), before.end(),
                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; })) +
      1;
  const std::string number = std::to_string(line);
  const std::string gutter(number.size(), ' ');
  std::string out = gutter + "--> " + std::to_string(line) + ":" + std::to_string(column) + "\n";
  out += gutter + " |\n";
  out += number + " | " + platform::utf8::to_lossy(text.substr(start, line_end - start)) + "\n";
  out += gutter + " | " + std::string(column - 1, ' ') + "^---\n";
  out += gutter + " |\n";
  out += gutter + " = expected " + expected_list(error.expected);
  return out;
}

}  // namespace kelvo
