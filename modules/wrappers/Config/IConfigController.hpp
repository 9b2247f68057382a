#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Exceptions.hpp"
#include "base/Object.hpp"

namespace wrappers {

// Raised by reads of the remote configuration before it has arrived.
class ZellInitializationException : public base::Exception {
public:
    explicit ZellInitializationException(std::string message = {}) : base::Exception(std::move(message)) {}
    std::string_view TypeName() const noexcept override { return "ZellInitializationException"; }
};

// The remote configuration: typed reads by key with a default.
class IConfigController : public virtual base::Object {
public:
    // True once a configuration has arrived and its start-up wait is over.
    virtual bool IsConfigLoaded() const = 0;

    // The integer value of `key`, or none when it is missing or not an integer (a numeric text
    // counts). Before the configuration has loaded: ZellInitializationException.
    virtual std::optional<int> TryGetIntValue(std::string_view key) const = 0;

    template <class T>
    T GetConfigValue(std::string_view key, T defaultValue) const;
};

template <>
inline int IConfigController::GetConfigValue<int>(std::string_view key, int defaultValue) const {
    return TryGetIntValue(key).value_or(defaultValue);
}

}  // namespace wrappers
