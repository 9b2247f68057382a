#pragma once

#include "base/Exceptions.hpp"

namespace core {

// A cipher text that does not decrypt: cut short, altered, or made with other settings.
class CryptographicException : public base::Exception {
public:
    explicit CryptographicException(std::string message) : base::Exception(std::move(message)) {}
    std::string_view TypeName() const noexcept override { return "CryptographicException"; }
};

}  // namespace core
