#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "modules/wrappers/Config/IConfigController.hpp"

namespace wrappers {

// The remote configuration in its least form: a JSON object of keys and values, set by the
// desktop (or a test) in place of the native config module's message. Thread-safe: the
// configuration is replaced as a whole.
class ZellConfig : public IConfigController {
public:
    bool IsConfigLoaded() const override;
    std::optional<int> TryGetIntValue(std::string_view key) const override;

    // Takes a configuration text as the native module delivers it and marks the configuration
    // loaded; empty or unparsable text is an empty configuration.
    void SetConfigJson(std::string_view json);
    // Sets one value and marks the configuration loaded.
    void SetValue(std::string_view key, nlohmann::json value);

private:
    mutable std::mutex mutex_;
    nlohmann::json config_ = nlohmann::json::object();
    bool isConfigLoaded_ = false;
};

}  // namespace wrappers
