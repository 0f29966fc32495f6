#include "kelvo/src/client/commands/status/status_text.hpp"

namespace kelvo {

void StatusText::add_text(std::string text) {
  if (pieces_.empty() || !std::holds_alternative<std::string>(pieces_.back())) {
    pieces_.emplace_back(std::move(text));
    return;
  }
  std::get<std::string>(pieces_.back()) += text;
}

void StatusText::add_table(platform::table::Table table) {
  pieces_.emplace_back(std::move(table));
}

void StatusText::add_table(TableMaker make) {
  pieces_.emplace_back(std::move(make));
}

void StatusText::write(const platform::table::Terminal& terminal,
                       const std::function<void(std::string_view)>& write) const {
  for (const auto& piece : pieces_) {
    if (const auto* text = std::get_if<std::string>(&piece)) {
      write(*text);
    } else if (const auto* table = std::get_if<platform::table::Table>(&piece)) {
      table->write_to(terminal, write);
    } else {
      std::get<TableMaker>(piece)().write_to(terminal, write);
    }
  }
}

std::string StatusText::joined(const platform::table::Terminal& terminal) const {
  std::string text;
  write(terminal, [&text](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace kelvo
