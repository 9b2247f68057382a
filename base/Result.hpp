#pragma once

#include <exception>
#include <expected>
#include <string>
#include <system_error>
#include <utility>

#include "base/Exceptions.hpp"

namespace base {

// What a caught failure leaves behind: a readable message, when an error was raised the error, and
// when the system refused a call its reason, for reports that must name it before anything else.
struct Error {
    std::string message;
    std::exception_ptr exception;
    std::error_code code{};

    static Error FromCurrentException();
};

template <class T>
using Result = std::expected<T, Error>;
using Status = std::expected<void, Error>;

inline std::unexpected<Error> Fail(std::string message) { return std::unexpected(Error{std::move(message), nullptr}); }

inline Error Error::FromCurrentException() {
    Error error{{}, std::current_exception()};
    try {
        throw;
    } catch (const std::exception& e) { error.message = e.what(); } catch (...) {
        error.message = "unknown error";
    }
    return error;
}

// Runs `fn`, turning a raised error into a failed result.
template <class F>
[[nodiscard]] auto Try(F&& fn) -> Result<std::invoke_result_t<F>> {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            std::forward<F>(fn)();
            return {};
        } else {
            return std::forward<F>(fn)();
        }
    } catch (...) { return std::unexpected(Error::FromCurrentException()); }
}

}  // namespace base
