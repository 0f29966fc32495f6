#pragma once

// One visitor made of several lambdas, for std::visit.

namespace platform {

template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Spelled out for compilers that do not deduce aggregate bases by themselves.
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace platform
