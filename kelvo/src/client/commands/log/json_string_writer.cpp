#include "kelvo/src/client/commands/log/json_string_writer.hpp"

#include "kelvo_lib/src/json/json_escape.hpp"

namespace kelvo {
namespace {

// The sink gets the escaped text once this much has gathered.
constexpr std::size_t kHandOverSize = 64 * 1024;

}  // namespace

void JsonStringWriter::write(std::string_view piece) {
  // A character split between two pieces is rare: only then are the pieces joined.
  std::string joined;
  if (!unfinished_.empty()) {
    joined = std::move(unfinished_) + std::string(piece);
    unfinished_.clear();
    piece = joined;
  }
  const std::size_t taken = kelvo_lib::append_json_escaped_piece(escaped_, piece);
  unfinished_.assign(piece.substr(taken));
  if (escaped_.size() >= kHandOverSize)
    hand_over();
}

void JsonStringWriter::finish() {
  kelvo_lib::append_json_escaped(escaped_, unfinished_);
  unfinished_.clear();
  hand_over();
}

void JsonStringWriter::hand_over() {
  if (escaped_.empty())
    return;
  sink_(escaped_);
  escaped_.clear();
}

}  // namespace kelvo
