#pragma once

// The result of a parse: the values stored under each argument id of one command, typed by the
// argument's value parser, and the chosen subcommand with its own result.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform::cli {

// Reading an id the command does not define, or with another type than its parser's: a defect of
// the program, never of the user's input.
class DefinitionMismatch : public std::logic_error {
 public:
  DefinitionMismatch(std::string_view id, std::string_view detail);
};

class Matches {
 public:
  Matches();
  Matches(Matches&&) noexcept;
  Matches& operator=(Matches&&) noexcept;
  ~Matches();

  // Declares an argument id with the type its parser produces; every id of the command is
  // declared, given or not.
  void declare(const std::string& id, std::type_index type);
  void add_value(const std::string& id, std::any value);
  // Counts one occurrence given on the command line.
  void add_occurrence(const std::string& id);
  void set_subcommand(std::string name, Matches matches);

  // The first value stored under the id, if any.
  template <typename T>
  std::optional<T> get_one(std::string_view id) const {
    const auto& slot = checked_slot(id, typeid(T));
    if (slot.values.empty())
      return std::nullopt;
    return std::any_cast<T>(slot.values.front());
  }

  // Every value stored under the id, in command-line order.
  template <typename T>
  std::vector<T> get_many(std::string_view id) const {
    const auto& slot = checked_slot(id, typeid(T));
    std::vector<T> values;
    for (const auto& value : slot.values)
      values.push_back(std::any_cast<T>(value));
    return values;
  }

  // Occurrences on the command line (defaults do not count).
  int occurrences(std::string_view id) const;

  const std::string* subcommand_name() const;
  const Matches* subcommand_matches() const;
  // Moves the chosen subcommand out.
  std::optional<std::pair<std::string, Matches>> take_subcommand();

  // Ids declared but never read through get_one or get_many: lets a test prove that a reader
  // covers its whole definition.
  std::vector<std::string> unread_ids() const;

 private:
  struct Slot {
    std::type_index type = typeid(void);
    std::vector<std::any> values;
    int occurrences = 0;
  };
  struct Subcommand;

  const Slot& checked_slot(std::string_view id, std::type_index wanted) const;
  Slot& slot(const std::string& id);

  std::map<std::string, Slot, std::less<>> slots_;
  std::unique_ptr<Subcommand> subcommand_;
  mutable std::set<std::string, std::less<>> read_;
};

}  // namespace platform::cli
