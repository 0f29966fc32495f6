#pragma once

// The inside of a JSON string, written in pieces as the text arrives and escaped as
// json/json_escape.hpp has it.

#include <functional>
#include <string>
#include <string_view>

namespace kelvo {

class JsonStringWriter {
 public:
  // Receives the escaped text in pieces, each once it has reached 64 KiB or the text has ended.
  using Sink = std::function<void(std::string_view escaped)>;

  explicit JsonStringWriter(Sink sink) : sink_(std::move(sink)) {}

  // One more piece of the text; it may end inside a character.
  void write(std::string_view piece);
  // Ends the text: a character left unfinished becomes U+FFFD, and the rest goes to the sink.
  void finish();

 private:
  void hand_over();

  Sink sink_;
  // The start of a character that the last piece left unfinished.
  std::string unfinished_;
  std::string escaped_;
};

}  // namespace kelvo
