#include "modules/events_core/Core/_SubControllers/MasterConfig/SubControllerMasterConfig.hpp"

#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/Extensions/MasterConfigExt.hpp"
#include "modules/events_core/Core/Serializer/EventsCoreSerializer.hpp"
#include "modules/events_core/Core/Utils/EventsCoreConstants.hpp"
#include "modules/events_core/Core/Utils/PathFilesUtils.hpp"

namespace events_core {

namespace {

using Reason = EventsCoreAnalytics::ExceptionReason;
const std::string kFile(Constants::Path::MasterConfigFile);

bool Parse(const Bytes& bytes, MasterConfig& config, std::string& error) {
    std::optional<MasterConfig> parsed;
    std::optional<base::Error> failure;
    if (!MasterConfigGeneratedContainer::DeserializeContainerSafe(bytes, parsed, failure)) {
        error = failure ? failure->message : std::string();
        return false;
    }
    config = std::move(*parsed);
    return true;
}

}  // namespace

SubControllerMasterConfig::SubControllerMasterConfig(std::shared_ptr<SubControllerNetwork> network)
    : network_(std::move(network)) {}

SubControllerMasterConfig::~SubControllerMasterConfig() {
    if (appController_) appController_->SessionStateChanged.Remove(sessionToken_);
}

void SubControllerMasterConfig::Initialize(std::shared_ptr<wrappers::IZellAppController> appController) {
    if (appController_) appController_->SessionStateChanged.Remove(sessionToken_);
    appController_ = std::move(appController);
    if (!appController_) return;
    std::weak_ptr<bool> alive = alive_;
    sessionToken_ = appController_->SessionStateChanged.Add([this, alive](wrappers::ZellSessionState state) {
        if (!alive.expired() && state == wrappers::ZellSessionState::started) RequestMasterConfig();
    });
}

void SubControllerMasterConfig::ReadCachedMasterConfig() {
    if (!PathFilesUtils::IsFileExistsDownloadable(kFile)) return;
    Bytes bytes;
    PathFilesUtils::Error error;
    if (!PathFilesUtils::TryGetFileBytesDownloadable(kFile, bytes, error)) {
        EventsCoreAnalytics::GameHandledExceptionInternal(kFile, Reason::read_exception, "cached_config", error);
        return;
    }
    MasterConfig config;
    std::string parseError;
    if (!Parse(bytes, config, parseError)) {
        EventsCoreAnalytics::GameHandledExceptionInternal(kFile, Reason::parse_error, "cached_config", parseError);
        return;
    }
    current_ = std::move(config);
}

void SubControllerMasterConfig::RequestCachedMasterConfig() {
    if (current_) MasterConfigReceived.Raise(*current_, true, false);
}

void SubControllerMasterConfig::RemoveCachedMasterConfig() {
    PathFilesUtils::Error ignored;
    (void)PathFilesUtils::TryRemoveFileDownloadable(kFile, ignored);
}

void SubControllerMasterConfig::RequestMasterConfig() {
    if (!network_) return;
    std::weak_ptr<bool> alive = alive_;
    network_->RequestMasterConfig([this, alive](bool success, const std::optional<Bytes>& bytes, const Text& reason,
                                                const Text& message, const std::string& url) {
        if (!alive.expired()) OnAnswer(success, bytes, reason, message, url);
    });
}

void SubControllerMasterConfig::OnAnswer(bool success, const std::optional<Bytes>& bytes, const Text& reason,
                                         const Text& message, const std::string& url) {
    if (!success) {
        EventsCoreAnalytics::DownloadError("config", reason, message, url);
        return;
    }
    MasterConfig received;
    std::string parseError;
    const Bytes empty;
    const Bytes& body = bytes ? *bytes : empty;
    const bool oversized = body.size() > SubControllerNetwork::MaxMasterConfigBytes;
    if (oversized)
        parseError =
            "the answer is larger than " + std::to_string(SubControllerNetwork::MaxMasterConfigBytes) + " bytes";
    if (oversized || !Parse(body, received, parseError)) {
        EventsCoreAnalytics::GameHandledExceptionInternal(
            url, Reason::parse_error, "config",
            "response code: " + message.value_or("") + ". parse exception: " + parseError);
        return;
    }
    std::optional<std::string> invalid;
    if (!MasterConfigExt::IsValid(&received, invalid)) {
        EventsCoreAnalytics::GameHandledExceptionInternal(url, Reason::invalid_value, "config", invalid);
        return;
    }
    if (!received.Success) {
        std::string errors;
        if (received.Errors)
            for (const auto& e : *received.Errors) errors += (errors.empty() ? "" : ", ") + e;
        if (!received.Errors || received.Errors->empty()) errors = "unknown server errors (empty)";
        EventsCoreAnalytics::DownloadError("config", std::string("Backend"), errors, url);
        return;
    }
    if (current_ && MasterConfigExt::IsEquals(&*current_, &received)) {
        MasterConfigReceived.Raise(*current_, false, false);
        return;
    }
    current_ = std::move(received);
    PathFilesUtils::Error writeError;
    if (!PathFilesUtils::TrySaveFileDownloadable(kFile, body, writeError))
        EventsCoreAnalytics::GameHandledExceptionInternal(kFile, Reason::write_exception, "config", writeError);
    MasterConfigReceived.Raise(*current_, false, true);
}

}  // namespace events_core
