#include "platform/table/display_width.hpp"

#include <algorithm>
#include <utility>

#include "platform/text/utf8.hpp"

namespace platform::table {
namespace {

using Range = std::pair<char32_t, char32_t>;

// Combining marks, format characters and the like, which take no column of their own.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x05BD},   {0x05BF, 0x05BF},
    {0x05C1, 0x05C2},   {0x05C4, 0x05C5},   {0x05C7, 0x05C7},   {0x0610, 0x061A},
    {0x064B, 0x065F},   {0x0670, 0x0670},   {0x06D6, 0x06DC},   {0x06DF, 0x06E4},
    {0x06E7, 0x06E8},   {0x06EA, 0x06ED},   {0x0711, 0x0711},   {0x0730, 0x074A},
    {0x07A6, 0x07B0},   {0x07EB, 0x07F3},   {0x0900, 0x0902},   {0x093A, 0x093A},
    {0x093C, 0x093C},   {0x0941, 0x0948},   {0x094D, 0x094D},   {0x0951, 0x0957},
    {0x0962, 0x0963},   {0x0981, 0x0981},   {0x09BC, 0x09BC},   {0x09C1, 0x09C4},
    {0x09CD, 0x09CD},   {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E},
    {0x0EB1, 0x0EB1},   {0x0EB4, 0x0EBC},   {0x0EC8, 0x0ECD},   {0x1160, 0x11FF},
    {0x1AB0, 0x1AFF},   {0x1DC0, 0x1DFF},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x20D0, 0x20FF},   {0x302A, 0x302D},   {0x3099, 0x309A},
    {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},   {0xFEFF, 0xFEFF},   {0x1D167, 0x1D169},
    {0x1F3FB, 0x1F3FF}, {0xE0001, 0xE007F}, {0xE0100, 0xE01EF},
};

// East Asian wide and fullwidth characters and the emoji shown as such.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
    {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
    {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
    {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x3029},
    {0x302E, 0x303E},   {0x3041, 0x3098},   {0x309B, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4}, {0x17000, 0x18CFF}, {0x1B000, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A},
    {0x1F200, 0x1F202}, {0x1F210, 0x1F23B}, {0x1F240, 0x1F248}, {0x1F250, 0x1F251},
    {0x1F260, 0x1F265}, {0x1F300, 0x1F3FA}, {0x1F400, 0x1F64F}, {0x1F680, 0x1F6FF},
    {0x1F7E0, 0x1F7EB}, {0x1F90C, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x2FFFD},
    {0x30000, 0x3FFFD},
};

template <std::size_t N>
bool contains(const Range (&ranges)[N], char32_t code_point) {
  const auto it =
      std::upper_bound(std::begin(ranges), std::end(ranges), code_point,
                       [](char32_t value, const Range& range) { return value < range.first; });
  return it != std::begin(ranges) && code_point <= std::prev(it)->second;
}

// The width of the sequence at the start of `text` and its length in bytes.
std::pair<std::size_t, std::size_t> next_width(std::string_view text) {
  const utf8::Decoded decoded = utf8::decode_one(text);
  if (!decoded.code_point)
    return {1, decoded.length};
  return {display_width(*decoded.code_point), decoded.length};
}

}  // namespace

std::size_t display_width(char32_t code_point) {
  if (code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0))
    return 0;
  if (code_point < 0x300)
    return 1;
  if (contains(kZeroWidth, code_point))
    return 0;
  return contains(kWide, code_point) ? 2 : 1;
}

std::size_t display_width(std::string_view text) {
  // Most cells are plain ASCII: one column per printable byte, none per control byte.
  std::size_t width = 0;
  std::size_t ascii = 0;
  for (; ascii < text.size(); ++ascii) {
    const auto byte = static_cast<unsigned char>(text[ascii]);
    if (byte >= 0x80)
      break;
    width += byte >= 0x20 && byte != 0x7F;
  }
  text.remove_prefix(ascii);
  while (!text.empty()) {
    const auto [columns, length] = next_width(text);
    width += columns;
    text.remove_prefix(length);
  }
  return width;
}

std::string_view prefix_within(std::string_view text, std::size_t width) {
  std::size_t used = 0;
  std::size_t end = 0;
  while (end < text.size()) {
    const auto [columns, length] = next_width(text.substr(end));
    if (used + columns > width)
      break;
    used += columns;
    end += length;
  }
  return text.substr(0, end);
}

std::vector<std::string> wrap_to_width(std::string_view line, std::size_t width) {
  width = std::max<std::size_t>(width, 1);
  if (display_width(line) <= width)
    return {std::string(line)};
  std::vector<std::string> pieces;
  std::string current;
  std::size_t current_width = 0;
  const auto flush = [&] {
    pieces.push_back(std::move(current));
    current.clear();
    current_width = 0;
  };
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t space = std::min(line.find(' ', start), line.size());
    std::string_view word = line.substr(start, space - start);
    start = space + 1;
    std::size_t word_width = display_width(word);
    if (current_width > 0 && current_width + 1 + word_width <= width) {
      current += ' ';
      current += word;
      current_width += 1 + word_width;
      continue;
    }
    if (current_width > 0)
      flush();
    while (word_width > width) {
      std::string_view part = prefix_within(word, width);
      // A character wider than the whole piece still needs a piece of its own.
      if (part.empty())
        part = word.substr(0, utf8::decode_one(word).length);
      pieces.emplace_back(part);
      word.remove_prefix(part.size());
      word_width = display_width(word);
    }
    current = std::string(word);
    current_width = word_width;
  }
  if (!current.empty() || pieces.empty())
    flush();
  return pieces;
}

}  // namespace platform::table
