#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Event.hpp"
#include "base/Exceptions.hpp"
#include "modules/core/DI/IQInitialize.hpp"

namespace wrappers {

// Raised by reads of the remote configuration before it has arrived, and by the A/B groups'
// reads before the first group list.
class ZellInitializationException : public base::Exception {
public:
    explicit ZellInitializationException(std::string message = {}) : base::Exception(std::move(message)) {}
    std::string_view TypeName() const noexcept override { return "ZellInitializationException"; }
};

// How a configuration value becomes a T: numbers and numeric texts become numbers, booleans
// and their texts ("true", "False") become booleans, any scalar becomes a text, and a JSON
// object becomes a record through its `from_json`. False with the reason when it can't.
struct ConfigValueConverter {
    static bool Convert(const nlohmann::json& value, std::int32_t& out, std::string& error);
    static bool Convert(const nlohmann::json& value, std::int64_t& out, std::string& error);
    static bool Convert(const nlohmann::json& value, double& out, std::string& error);
    static bool Convert(const nlohmann::json& value, float& out, std::string& error);
    static bool Convert(const nlohmann::json& value, bool& out, std::string& error);
    static bool Convert(const nlohmann::json& value, std::string& out, std::string& error);
    static bool Convert(const nlohmann::json& value, nlohmann::json& out, std::string& error);
    template <class T>
    static bool Convert(const nlohmann::json& value, T& out, std::string& error) {
        try {
            out = value.get<T>();
            return true;
        } catch (const std::exception& failure) {
            error = failure.what();
            return false;
        }
    }
};

// The remote configuration: typed reads by key with a default, and an event for every update
// after the first.
class IConfigController : public virtual core::IQInitialize {
public:
    // Raised for the first configuration (when the controller initializes) and every later one.
    base::SharedEvent<> ConfigUpdated;

    // The value of `key` as a T; false with T's default when the key is missing or its value
    // can't be converted (that is reported). Before the configuration has loaded:
    // ZellInitializationException "Wait for ConfigUpdated event".
    template <class T>
    [[nodiscard]] bool TryGetValue(std::string_view key, T& value) const {
        value = T{};
        const std::optional<nlohmann::json> found = FindValue(key);
        if (!found) return false;
        std::string error;
        T converted{};
        if (!ConfigValueConverter::Convert(*found, converted, error)) {
            OnValueUnreadable(key, error);
            return false;
        }
        value = std::move(converted);
        return true;
    }

    template <class T>
    T GetConfigValue(std::string_view configParamName, T defaultValue) const {
        T value{};
        return TryGetValue(configParamName, value) ? value : defaultValue;
    }

    // A configuration has been handled and the start-up wait is over.
    virtual bool IsConfigLoaded() const = 0;
    // The last configuration text as received, or none.
    virtual std::optional<std::string> GetParamDictionaryJson() const = 0;

protected:
    // The value under `key` (keys compare exactly), or none; raises before the configuration has
    // loaded.
    virtual std::optional<nlohmann::json> FindValue(std::string_view key) const = 0;
    // A value under `key` could not be read as the asked type.
    virtual void OnValueUnreadable(std::string_view key, const std::string& message) const = 0;
};

}  // namespace wrappers
