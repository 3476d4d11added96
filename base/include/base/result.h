#pragma once

// A value or the reason why there is none, for every failure a user can
// cause: a typed text that is no number, an unknown unit, a FASTA record
// without residues. Each library keeps its own error data as E (material's
// Diagnostic, xray's EnergyError) and converts it only where a caller of
// another library needs its own. No exception leaves a library for such input.

#include <type_traits>
#include <utility>
#include <variant>

namespace base {

// An error on its way into a Result: what failure() wraps, so that a Result
// whose value and error could be built from the same thing is still clear.
template <typename E>
struct Failure {
    E error;
};

template <typename E>
Failure<std::decay_t<E>> failure(E&& error)
{
    return {std::forward<E>(error)};
}

// The value of a step that gives none, only its success or its error:
// Result<Done, E>.
struct Done { };

template <typename T, typename E>
class [[nodiscard]] Result {
public:
    using Value = T;
    using Error = E;

    Result(T value)
        : state_(std::in_place_index<0>, std::move(value))
    {
    }
    Result(E error) requires(!std::is_same_v<T, E>)
        : state_(std::in_place_index<1>, std::move(error))
    {
    }
    // An error from what converts to one, a message's literal for a
    // std::string, where it does not convert to a value.
    template <typename F>
    requires(
        std::is_convertible_v<F&&,
            E> && !std::is_convertible_v<F&&, T> && !std::is_same_v<std::remove_cvref_t<F>, E> && !std::is_same_v<std::remove_cvref_t<F>, Result>)
        Result(F&& error)
        : state_(std::in_place_index<1>, std::forward<F>(error))
    {
    }
    // Any error that converts to E, so that one library's TRY can pass
    // another's error on where the conversion is declared.
    template <typename F>
    requires std::is_constructible_v<E, F&&> Result(Failure<F> failure)
        : state_(std::in_place_index<1>, std::move(failure.error))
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
    T* operator->() { return &std::get<0>(state_); }
    const T& operator*() const& { return std::get<0>(state_); }
    T& operator*() & { return std::get<0>(state_); }

    // Only when !ok().
    const E& error() const& { return std::get<1>(state_); }
    E& error() & { return std::get<1>(state_); }
    E&& error() && { return std::get<1>(std::move(state_)); }

private:
    std::variant<T, E> state_;
};

} // namespace base

// The value of a Result, or a return of its error from the function around
// it, whose Result takes that error: `const Formula f = TRY(read_formula(t));`.
// A statement expression (GCC and Clang), as the value has to come out of an
// expression that can also return; the Result is moved, so a value that can
// only be moved comes out too.
#define TRY(expression)                                                                                                \
    ({                                                                                                                 \
        auto try_result_ = (expression);                                                                               \
        if (!try_result_)                                                                                              \
            return ::base::failure(std::move(try_result_).error());                                                    \
        std::move(try_result_).value();                                                                                \
    })
