#pragma once

// An owned value on the heap with value semantics: copies copy the value, comparison compares it.
// It lets a record hold a value of its own type (a status that wraps the status before it).

#include <memory>
#include <utility>

namespace kelvo_lib {

template <typename T>
class Box {
 public:
  Box(T value) : value_(std::make_unique<T>(std::move(value))) {}
  Box(const Box& other) : value_(std::make_unique<T>(*other.value_)) {}
  Box& operator=(const Box& other) {
    if (this != &other)
      value_ = std::make_unique<T>(*other.value_);
    return *this;
  }
  // A move hands the value over without copying it; the moved-from box holds nothing and may
  // only be destroyed or assigned to.
  Box(Box&& other) noexcept = default;
  Box& operator=(Box&& other) noexcept = default;
  ~Box() = default;

  const T& operator*() const { return *value_; }
  const T* operator->() const { return value_.get(); }

  friend bool operator==(const Box& a, const Box& b) { return *a == *b; }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace kelvo_lib
