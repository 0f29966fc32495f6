#pragma once

// The environment variables of a task: each name once, in the order of the names. A state holds
// thousands of tasks with dozens of variables each, so the texts of a task's variables share one
// buffer instead of taking two strings and a hash node each.

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo_lib {

class Envs {
 public:
  // A name and its value.
  using value_type = std::pair<std::string_view, std::string_view>;
  class Iterator;

  Envs() = default;
  // The variables given, in any order; of two with one name, the later one's value counts.
  explicit Envs(std::vector<value_type> variables);
  Envs(std::initializer_list<value_type> variables) : Envs(std::vector<value_type>(variables)) {}

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  Iterator begin() const;
  Iterator end() const;
  void clear();

  friend bool operator==(const Envs&, const Envs&) = default;

 private:
  // Where a variable's name and value end in `text_`; its name starts where the variable before
  // it ends.
  struct Ends {
    std::size_t name;
    std::size_t value;
    friend bool operator==(const Ends&, const Ends&) = default;
  };

  std::string text_;
  std::vector<Ends> ends_;
};

// Yields each variable as a pair of views into the Envs, which must outlive them.
class Envs::Iterator {
 public:
  using iterator_concept = std::forward_iterator_tag;
  // The pairs are made on the fly, which the older iterator categories do not allow beyond input.
  using iterator_category = std::input_iterator_tag;
  using value_type = Envs::value_type;
  using reference = value_type;
  using difference_type = std::ptrdiff_t;

  Iterator() = default;
  Iterator(const Envs& envs, std::size_t index) : envs_(&envs), index_(index) {}

  value_type operator*() const {
    const std::string_view text = envs_->text_;
    const std::size_t start = index_ == 0 ? 0 : envs_->ends_[index_ - 1].value;
    const Ends& ends = envs_->ends_[index_];
    return {text.substr(start, ends.name - start), text.substr(ends.name, ends.value - ends.name)};
  }
  Iterator& operator++() {
    ++index_;
    return *this;
  }
  Iterator operator++(int) {
    Iterator before = *this;
    ++index_;
    return before;
  }
  friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

 private:
  const Envs* envs_ = nullptr;
  std::size_t index_ = 0;
};

inline Envs::Iterator Envs::begin() const {
  return Iterator(*this, 0);
}

inline Envs::Iterator Envs::end() const {
  return Iterator(*this, ends_.size());
}

}  // namespace kelvo_lib
