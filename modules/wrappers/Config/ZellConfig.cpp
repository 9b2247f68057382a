/*
 * Turns each configuration text from the updater into an immutable JSON object and decides when
 * readers may use it. Two conditions must hold: some text has been handled, and the time-out
 * handler has finished. The arrival path (OnConfigUpdated) and the time-out path (OnTimeout) both
 * end in InvokeConfigUpdate, which checks the two together, so whichever path completes the pair
 * initializes the controller. The object and its source text are replaced together under one
 * mutex, while the loaded flag is atomic and read without it.
 */
#include "modules/wrappers/Config/ZellConfig.hpp"

#include "engine/core/Application.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"
#include "modules/wrappers/Common/WrapperContext.hpp"
#include "modules/wrappers/Config/ConfigDataUpdaterAndroid.hpp"

namespace wrappers {
namespace {

void ReportConfigFailure(HandledExceptionReason reason, std::optional<std::string> object, std::optional<std::string> message) {
    QuorvantaAnalytics::WrappersException(ZellConfig::LogTag, reason, std::move(object), std::move(message));
}

}  // namespace

std::shared_ptr<ZellConfig> ZellConfig::Create(std::shared_ptr<DataUpdater> updater) {
    if (!updater) updater = ConfigDataUpdaterFactory::GetImplementation();
    auto config = std::make_shared<ZellConfig>(Tag{}, std::move(updater));
    WrapperContext::Bind<IConfigController>(config);
    WrapperContext::Bind<ConfigTimeoutHandler>(config->_timeoutHandler);
    // A strong capture would let the handler's event keep alive the very object that owns the
    // handler, so neither would be freed.
    const std::weak_ptr<ZellConfig> weak = config;
    config->timeoutToken_ = config->_timeoutHandler->TimeoutReached.Add([weak] {
        if (auto self = weak.lock()) self->OnTimeout();
    });
    config->_timeoutHandler->Start(UpdateTimeout);
    return config;
}

ZellConfig::ZellConfig(Tag, std::shared_ptr<DataUpdater> updater)
    : _implementation(std::move(updater)), _timeoutHandler(std::make_shared<ConfigTimeoutHandler>()) {
    // Tests the member because the parameter has already been moved from.
    if (!_implementation) throw base::ArgumentNullException("updater");
}

void ZellConfig::OnInitialize() {
    const std::weak_ptr<ZellConfig> weak = weak_from_this();
    _implementation->Initialize([weak](const std::optional<std::string>& data) {
        if (auto self = weak.lock()) self->OnConfigUpdated(data);
    });
}

bool ZellConfig::IsConfigLoaded() const { return _isConfigLoaded.load() && _timeoutHandler->IsFinished(); }

std::optional<std::string> ZellConfig::GetParamDictionaryJson() const {
    std::lock_guard lock(mutex_);
    return _configJson;
}

void ZellConfig::SetConfig(std::shared_ptr<const nlohmann::json> config, std::optional<std::string> json) {
    std::lock_guard lock(mutex_);
    _config = std::move(config);
    _configJson = std::move(json);
}

void ZellConfig::OnConfigUpdated(const std::optional<std::string>& data) {
    std::shared_ptr<const nlohmann::json> config;
    if (!data || data->empty()) {
        ReportConfigFailure(HandledExceptionReason::no_data, std::nullopt, "empty config json from module");
        SetConfig(nullptr, std::nullopt);
    } else if (data->size() > MaxConfigText) {
        ReportConfigFailure(HandledExceptionReason::parse_error, "_configJson",
               "the configuration is larger than " + std::to_string(MaxConfigText) + " bytes");
        SetConfig(nullptr, std::nullopt);
    } else {
        try {
            auto parsed = std::make_shared<nlohmann::json>(nlohmann::json::parse(*data));
            if (!parsed->is_object())
                throw base::FormatException("the configuration is a JSON " + std::string(parsed->type_name()) +
                                            ", not an object");
            // Assigned only once the text has proved to be an object; after a failure it stays
            // null and the version check below is skipped.
            config = std::move(parsed);
            SetConfig(config, *data);
        } catch (const std::exception& error) {
            ReportConfigFailure(HandledExceptionReason::parse_error, "_configJson", error.what());
            SetConfig(nullptr, std::nullopt);
        }
    }
    // Set for unusable texts too: once the wait is over, reads then find nothing and fall back to
    // defaults instead of throwing.
    _isConfigLoaded.store(true);
    if (config) {
        const auto version = config->find(VersionKey);
        std::string text, error;
        if (version != config->end() && ConfigValueConverter::Convert(*version, text, error) &&
            text == engine::Application::Version())
            _timeoutHandler->Stop();
    }
    InvokeConfigUpdate();
}

void ZellConfig::InvokeConfigUpdate() {
    // With an unmatched version at 1 s the call returns here, and the one from the time-out at 3 s
    // passes. With a text at 5 s the time-out's call returns and the text's passes.
    if (!_isConfigLoaded.load() || !_timeoutHandler->IsFinished()) return;
    // Must come before the event, because FindValue throws until the controller is initialized and
    // subscribers may read at once.
    if (!IsInitialized()) SetInitialized();
    ConfigUpdated.Raise();
}

void ZellConfig::OnTimeout() {
    _timeoutHandler->TimeoutReached.Remove(std::exchange(timeoutToken_, {}));
    InvokeConfigUpdate();
}

std::optional<nlohmann::json> ZellConfig::FindValue(std::string_view key) const {
    if (!IsInitialized()) throw ZellInitializationException("Wait for ConfigUpdated event");
    std::shared_ptr<const nlohmann::json> config;
    {
        // Only the pointer is copied under the lock. The lookup runs on that copy, which keeps its
        // object alive even if SetConfig swaps in another meanwhile.
        std::lock_guard lock(mutex_);
        config = _config;
    }
    if (!config) return std::nullopt;
    const auto it = config->find(key);
    if (it == config->end()) return std::nullopt;
    return *it;
}

void ZellConfig::OnValueUnreadable(std::string_view key, const std::string& message) const {
    ReportConfigFailure(HandledExceptionReason::parse_error, std::string(key), message);
}

}  // namespace wrappers
