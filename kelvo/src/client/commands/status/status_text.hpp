#pragma once

// The text that `status` writes on standard output, held as the pieces it is made of: texts, and
// tables that are rendered only as they are written. The tables of a large state then never take
// their whole text in memory, which would grow and be copied as it does; tables that are made
// only as they are written take their cells' memory one table at a time.

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/table/table.hpp"

namespace kelvo {

class StatusText {
 public:
  // Makes a table; called once, as the table is written.
  using TableMaker = std::function<platform::table::Table()>;

  void add_text(std::string text);
  void add_table(platform::table::Table table);
  void add_table(TableMaker make);

  // Hands the text in order to `write`, the tables rendered for `terminal` piece by piece.
  void write(const platform::table::Terminal& terminal,
             const std::function<void(std::string_view)>& write) const;
  // The whole text.
  std::string joined(const platform::table::Terminal& terminal) const;

 private:
  std::vector<std::variant<std::string, platform::table::Table, TableMaker>> pieces_;
};

}  // namespace kelvo
