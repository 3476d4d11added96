#pragma once

// A value or the one-line reason why there is none. The material calculator
// reports bad input this way and lets no exception out.

#include "input/diagnostic.h"

#include <utility>
#include <variant>

namespace material {

// An error is a diagnostic of kind error (diagnostic.h).
using Error = Diagnostic;

template <typename T>
class Result {
public:
    Result(T value)
        : state_(std::move(value))
    {
    }
    Result(Error error)
        : state_(std::move(error))
    {
    }
    // A value built where it stays, for values too large to move cheaply.
    explicit Result(std::in_place_t)
        : state_(std::in_place_index<0>)
    {
    }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T* operator->() const { return &std::get<0>(state_); }
    const T& operator*() const { return std::get<0>(state_); }

    // Only when !ok().
    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

} // namespace material
