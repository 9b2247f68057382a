#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/wrappers/Config/IConfigController.hpp"

namespace wrappers::testing {

// A remote configuration that tests fill directly, standing in for the native module's
// messages. Reads follow the real controller: they raise until something was set, and an
// unconvertible value answers the default (and is noted in `unreadableKeys`). Thread-safe.
class FakeConfigController final : public IConfigController {
public:
    bool IsInitialized() const override { return IsConfigLoaded(); }
    void Initialize() override {}

    bool IsConfigLoaded() const override {
        std::lock_guard lock(mutex_);
        return loaded_;
    }
    std::optional<std::string> GetParamDictionaryJson() const override {
        std::lock_guard lock(mutex_);
        return loaded_ ? std::optional<std::string>(config_.dump()) : std::nullopt;
    }

    // A configuration text as the native module delivers it; empty or unparsable text is an
    // empty configuration. Marks the configuration loaded and raises `ConfigUpdated`.
    void SetConfigJson(std::string_view json) {
        nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) parsed = nlohmann::json::object();
        {
            std::lock_guard lock(mutex_);
            config_ = std::move(parsed);
            loaded_ = true;
        }
        ConfigUpdated.Raise();
    }
    // Sets one value, marks the configuration loaded and raises `ConfigUpdated`.
    void SetValue(std::string_view key, nlohmann::json value) {
        {
            std::lock_guard lock(mutex_);
            config_[std::string(key)] = std::move(value);
            loaded_ = true;
        }
        ConfigUpdated.Raise();
    }

    std::vector<std::string> UnreadableKeys() const {
        std::lock_guard lock(mutex_);
        return unreadableKeys_;
    }

protected:
    std::optional<nlohmann::json> FindValue(std::string_view key) const override {
        std::lock_guard lock(mutex_);
        if (!loaded_) throw ZellInitializationException("Wait for ConfigUpdated event");
        const auto it = config_.find(key);
        if (it == config_.end()) return std::nullopt;
        return *it;
    }
    void OnValueUnreadable(std::string_view key, const std::string&) const override {
        std::lock_guard lock(mutex_);
        unreadableKeys_.emplace_back(key);
    }

private:
    mutable std::mutex mutex_;
    nlohmann::json config_ = nlohmann::json::object();
    bool loaded_ = false;
    mutable std::vector<std::string> unreadableKeys_;
};

}  // namespace wrappers::testing
