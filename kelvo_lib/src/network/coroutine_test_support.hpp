#pragma once

// Running a coroutine to its end in tests and benchmarks. Header only: nothing here belongs in
// the library.

#include <asio/awaitable.hpp>
#include <asio/co_spawn.hpp>
#include <asio/io_context.hpp>
#include <exception>
#include <optional>
#include <utility>

namespace kelvo_lib::testing {

// Runs the operation on `io` until nothing is left to do and returns its result; an exception
// it throws leaves through here. `io` can run again afterwards.
template <typename T>
T run_to_completion(asio::io_context& io, asio::awaitable<T> operation) {
  std::optional<T> result;
  asio::co_spawn(io, std::move(operation), [&](std::exception_ptr error, T value) {
    if (error)
      std::rethrow_exception(error);
    result.emplace(std::move(value));
  });
  io.run();
  io.restart();
  return std::move(*result);
}

// The same on a fresh single-threaded run time, for operations whose I/O objects are their own:
// the run time is gone when the result is returned.
template <typename T>
T run_to_completion(asio::awaitable<T> operation) {
  asio::io_context io(1);
  return run_to_completion(io, std::move(operation));
}

}  // namespace kelvo_lib::testing
