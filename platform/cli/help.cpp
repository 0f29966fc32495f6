#include "platform/cli/help.hpp"

#include <algorithm>
#include <vector>

#include "platform/cli/command.hpp"

namespace platform::cli {

namespace {

struct Row {
  std::string left;
  std::string text;
};

std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos)
      return lines;
    start = end + 1;
  }
}

bool has_long_texts(const Command& command) {
  if (!command.long_about().empty())
    return true;
  return std::any_of(command.args().begin(), command.args().end(),
                     [](const Arg& arg) { return !arg.long_help().empty(); });
}

std::string option_form(const Arg& arg) {
  std::string text = arg.short_name() ? std::string("-") + *arg.short_name() : "  ";
  if (arg.long_name())
    text += (arg.short_name() ? ", --" : "  --") + *arg.long_name();
  if (arg.takes_value())
    text += " " + arg.value_placeholder();
  if (arg.action() == ArgAction::Count)
    text += "...";
  return text;
}

std::string arg_text(const Arg& arg, HelpMode mode, bool command_has_long_texts) {
  if (arg.action() == ArgAction::Help && command_has_long_texts) {
    return mode == HelpMode::Short ? "Print help (see more with '--help')"
                                   : "Print help (see a summary with '-h')";
  }
  std::string text =
      mode == HelpMode::Long && !arg.long_help().empty() ? arg.long_help() : arg.help();
  const auto append = [&text](const std::string& note) {
    text += text.empty() ? note : " " + note;
  };
  if (arg.default_value())
    append("[default: " + *arg.default_value() + "]");
  const auto& possible = arg.parser().possible_values();
  if (!possible.empty()) {
    std::string list;
    for (const auto& value : possible)
      list += (list.empty() ? "" : ", ") + value.name;
    append("[possible values: " + list + "]");
  }
  return text;
}

// Rows side by side: the left column padded to the widest entry, continuation lines of a help
// text under its first line.
void render_columns(std::string& out, const std::vector<Row>& rows) {
  std::size_t width = 0;
  for (const auto& row : rows)
    width = std::max(width, row.left.size());
  for (const auto& row : rows) {
    std::string line = "  " + row.left;
    if (row.text.empty()) {
      out += line + "\n";
      continue;
    }
    bool first = true;
    for (const auto& text_line : split_lines(row.text)) {
      if (first) {
        line += std::string(width - row.left.size() + 2, ' ') + text_line;
        first = false;
      } else {
        line = text_line.empty() ? "" : std::string(width + 4, ' ') + text_line;
      }
      out += line + "\n";
    }
  }
}

// Each entry on its own line, its text below it, entries apart by an empty line.
void render_stacked(std::string& out, const std::vector<Row>& rows) {
  bool first = true;
  for (const auto& row : rows) {
    if (!first)
      out += "\n";
    first = false;
    out += "  " + row.left + "\n";
    if (row.text.empty())
      continue;
    for (const auto& line : split_lines(row.text)) {
      out += line.empty() ? "\n" : "          " + line + "\n";
    }
  }
}

void render_section(std::string& out, std::string_view heading, const std::vector<Row>& rows,
                    bool stacked) {
  if (rows.empty())
    return;
  out += "\n" + std::string(heading) + ":\n";
  if (stacked) {
    render_stacked(out, rows);
  } else {
    render_columns(out, rows);
  }
}

std::vector<Row> command_rows(const Command& command) {
  std::vector<Row> rows;
  for (const auto& sub : command.subcommands()) {
    std::string text = sub.about();
    std::string visible;
    for (const auto& alias : sub.aliases()) {
      if (!alias.hidden)
        visible += (visible.empty() ? "" : ", ") + alias.name;
    }
    if (!visible.empty())
      text += (text.empty() ? "" : " ") + std::string("[aliases: ") + visible + "]";
    rows.push_back({sub.name(), text});
  }
  return rows;
}

}  // namespace

std::string render_usage(const Command& command, std::string_view path) {
  std::string usage(path);
  const bool has_options = std::any_of(command.args().begin(), command.args().end(),
                                       [](const Arg& arg) { return !arg.is_positional(); });
  if (has_options)
    usage += " [OPTIONS]";
  for (const Arg* arg : command.positionals())
    usage += " " + arg->display();
  if (!command.subcommands().empty()) {
    usage += command.is_subcommand_required() ? " <COMMAND>" : " [COMMAND]";
  }
  return usage;
}

std::string render_help(const Command& command, std::string_view path, HelpMode mode) {
  const bool long_texts = has_long_texts(command);
  const bool stacked = mode == HelpMode::Long && long_texts;
  const std::string& about = mode == HelpMode::Long && !command.long_about().empty()
                                 ? command.long_about()
                                 : command.about();

  std::string out;
  if (!about.empty())
    out += about + "\n\n";
  out += "Usage: " + render_usage(command, path) + "\n";

  std::vector<Row> positionals;
  std::vector<Row> options;
  for (const auto& arg : command.args()) {
    Row row{arg.is_positional() ? arg.display() : option_form(arg),
            arg_text(arg, mode, long_texts)};
    (arg.is_positional() ? positionals : options).push_back(std::move(row));
  }
  render_section(out, "Commands", command_rows(command), false);
  render_section(out, "Arguments", positionals, stacked);
  render_section(out, "Options", options, stacked);
  if (!command.after_help().empty())
    out += "\n" + command.after_help();
  while (!out.empty() && out.back() == '\n')
    out.pop_back();
  return out + "\n";
}

}  // namespace platform::cli
