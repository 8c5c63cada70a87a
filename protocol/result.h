#pragma once

#include "text_error.h"

#include <optional>
#include <utility>

namespace tamrelo::protocol {

// A value, or the error that says why there is none (by default a text that did not
// become the number wanted).
template <typename T, typename E = TextError>
class Result {
 public:
  static Result success(T value) { return Result(std::move(value), {}); }
  static Result failure(E error) { return Result(std::nullopt, std::move(error)); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const { return *value_; }
  const E& error() const { return error_; }

 private:
  Result(std::optional<T> value, E error) : value_(std::move(value)), error_(std::move(error)) {}
  std::optional<T> value_;
  E error_;
};

}  // namespace tamrelo::protocol
