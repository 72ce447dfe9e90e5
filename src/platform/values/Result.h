/*
 * Holds either a T or an Error in one variant, and ok() or the bool conversion tells which one is
 * held. The value accessors and error() read through std::get, so calling the one that does not
 * match the held alternative throws std::bad_variant_access; test ok() first.
 */
#pragma once

#include <utility>
#include <variant>

#include "platform/values/Error.h"

namespace lanterra::platform {

// Either a value or the Error that prevented it.
template <class T>
class Result {
public:
    // These constructors are not explicit, so a function returning Result<T> can return a T or an
    // Error directly.
    Result(const T& value) : state_(value) {}
    Result(T&& value) : state_(std::move(value)) {}
    Result(const Error& error) : state_(error) {}
    Result(Error&& error) : state_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }

    T& value() { return std::get<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<Error>(state_); }

private:
    std::variant<T, Error> state_;
};

}  // namespace lanterra::platform
