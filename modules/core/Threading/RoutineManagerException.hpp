#pragma once

#include <exception>
#include <string>

#include "base/Exceptions.hpp"

namespace core {

// The routine host's error kind. Nothing raises it today; it is kept for callers that report
// routine failures under it.
class RoutineManagerException : public base::Exception {
public:
    RoutineManagerException() = default;
    explicit RoutineManagerException(std::string message) : base::Exception(std::move(message)) {}
    RoutineManagerException(std::string message, std::exception_ptr innerException)
        : base::Exception(std::move(message)), innerException_(std::move(innerException)) {}

    const std::exception_ptr& InnerException() const noexcept { return innerException_; }
    std::string_view TypeName() const noexcept override { return "RoutineManagerException"; }

private:
    std::exception_ptr innerException_;
};

}  // namespace core
