#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/TypeKey.hpp"
#include "modules/core/DI/QInitializeBase.hpp"
#include "modules/wrappers/Common/DataUpdater.hpp"
#include "modules/wrappers/Config/ConfigTimeoutHandler.hpp"
#include "modules/wrappers/Config/IConfigController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace wrappers {

// The remote configuration from the native config module. Its first update is held back until a
// configuration has arrived and either names this app version ("config_app_version") or 3
// seconds have passed since the controller was made. Configuration texts and the time-out are
// both handled on the main thread, so exactly one of them moves the controller to Initialized;
// readers on any thread see one whole configuration, swapped under a lock.
class ZellConfig : public core::QInitializeBase,
                   public IConfigController,
                   public std::enable_shared_from_this<ZellConfig> {
public:
    using Dependencies = base::TypeList<IZellAppController>;

    static constexpr std::string_view LogTag = "[config]";
    static constexpr std::string_view VersionKey = "config_app_version";
    static constexpr float UpdateTimeout = 3.0f;
    // A configuration text larger than this counts as unparsable.
    static constexpr std::size_t MaxConfigText = 1024 * 1024;

protected:
    struct Tag {
        explicit Tag() = default;
    };

public:
    // Made, bound into the wrapper context (with its timeout handler) and its wait started. The
    // updater is the native module's unless one is given.
    static std::shared_ptr<ZellConfig> Create(std::shared_ptr<DataUpdater> updater = nullptr);
    ZellConfig(Tag, std::shared_ptr<DataUpdater> updater);

    bool IsConfigLoaded() const override;
    std::optional<std::string> GetParamDictionaryJson() const override;

    const std::shared_ptr<ConfigTimeoutHandler>& TimeoutHandler() const { return _timeoutHandler; }

    // A configuration text as the native module delivers it (main thread).
    void OnConfigUpdated(const std::optional<std::string>& data);

protected:
    void OnInitialize() override;
    std::optional<nlohmann::json> FindValue(std::string_view key) const override;
    void OnValueUnreadable(std::string_view key, const std::string& message) const override;

private:
    void SetConfig(std::shared_ptr<const nlohmann::json> config, std::optional<std::string> json);
    void InvokeConfigUpdate();
    void OnTimeout();

    std::shared_ptr<DataUpdater> _implementation;
    std::shared_ptr<ConfigTimeoutHandler> _timeoutHandler;
    base::EventToken timeoutToken_;
    std::atomic<bool> _isConfigLoaded{false};

    mutable std::mutex mutex_;
    std::optional<std::string> _configJson;
    std::shared_ptr<const nlohmann::json> _config;
};

}  // namespace wrappers
