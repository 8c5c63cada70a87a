#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace tamrelo::protocol {

// A value, or the user-facing message that says why there is none.
template <typename T>
class Result {
 public:
  static Result success(T value) { return Result(std::move(value), {}); }
  static Result failure(QString message) { return Result(std::nullopt, std::move(message)); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const { return *value_; }
  const QString& error() const { return error_; }

 private:
  Result(std::optional<T> value, QString error) : value_(std::move(value)), error_(std::move(error)) {}
  std::optional<T> value_;
  QString error_;
};

}  // namespace tamrelo::protocol
