/*
 * Supplies in-memory doubles for the analytics, app, A/B, banner and event type interfaces, so
 * tests can run the module without real services. Analytics goes through a static hook:
 * LiveScopedAnalytics installs a capture, the code under test sends through it, and the test reads
 * the stored events back by name. The other doubles answer with fixed values, public fields or
 * constructor arguments. None of them takes a lock, so writes and reads from different threads
 * must not overlap.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/wrappers/Analytics/IAnalytics.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace events_core::livetest {

// Every event the framework sends, with its parameters in the order they were written.
class LiveCapturedAnalytics final : public wrappers::IAnalytics {
public:
    struct Sent {
        std::string id;
        // ordered_json keeps keys in the order they were parsed, whereas plain nlohmann::json
        // would sort them and make an order check in Keys() meaningless.
        nlohmann::ordered_json params;

        // Lists top-level keys only; a nested object contributes its own key and nothing from
        // inside it. A null value, as stored for an event sent with empty text, gives an empty
        // list.
        std::vector<std::string> Keys() const {
            std::vector<std::string> keys;
            for (const auto& item : params.items()) keys.push_back(item.key());
            return keys;
        }
    };
    std::vector<Sent> sent;

    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        // Parsing empty text would throw, so it is stored as a null value instead. Other malformed
        // text still throws out of SendEvent to the sender. Both views are copied here, because
        // the caller's buffers may be gone by the time the test looks.
        sent.push_back(
            {std::string(eventId), json.empty() ? nlohmann::ordered_json{} : nlohmann::ordered_json::parse(json)});
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}

    // Returns copies in sending order, so a result stays valid after sent grows or is cleared. No
    // match gives an empty vector, which lets tests check that nothing was sent.
    std::vector<Sent> Named(std::string_view id) const {
        std::vector<Sent> result;
        for (const auto& event : sent)
            if (event.id == id) result.push_back(event);
        return result;
    }
};

// Installs a capture for the scope of a test.
struct LiveScopedAnalytics {
    // The default initializer runs before the constructor body, so the capture already exists when
    // it is installed.
    std::shared_ptr<LiveCapturedAnalytics> capture = std::make_shared<LiveCapturedAnalytics>();
    LiveScopedAnalytics() { wrappers::QuorvantaAnalytics::SetImplementation(capture); }
    // Hands over null and does not bring back what was installed before. Scopes must therefore not
    // be nested: the end of the inner one would leave the outer one without its capture.
    ~LiveScopedAnalytics() { wrappers::QuorvantaAnalytics::SetImplementation(nullptr); }
    // A copy would run the destructor a second time and remove the capture while the other object
    // still relies on it.
    LiveScopedAnalytics(const LiveScopedAnalytics&) = delete;
    LiveScopedAnalytics& operator=(const LiveScopedAnalytics&) = delete;
};

}  // namespace events_core::livetest

#include <mutex>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/events_core/Core/_SubControllers/Network/SubControllerNetwork.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace events_core::livetest {

// An app controller whose advertising id, session number and install date the test sets.
class LiveAppController final : public wrappers::IZellAppController {
public:
    // These fields are read on each call, so a test can change them midway and the next query sees
    // the new value.
    std::string qaid = "qaid-1";
    std::int32_t sessionNumber = 1;
    core::DateTime installDate;

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    std::string Quid() override { return "quid"; }
    void SetQuid(std::string_view) override {}
    core::DateTime InstallDate() override { return installDate; }
    std::int32_t SessionNumber() override { return sessionNumber; }
    // Shares the field with SessionNumber(), so the two numbers cannot differ under this double.
    std::int32_t SessionNs() override { return sessionNumber; }
    std::string Qaid() override { return qaid; }
    std::string InstallationId() override { return "installation"; }
    std::string AdvertisingId() override { return {}; }
    bool IsConsentAccepted() override { return true; }
    void ShowPrivacyRights() override {}
    void ShowPrivacyPreferences() override {}
    wrappers::ZellRegion GetRegion() override { return wrappers::ZellRegion::Other; }
    void ShowPrivacyPolicy() override {}
    void ShowTerms() override {}
    void SendEventWithConsentParams(std::string_view) override {}
    void AppSettingsPressed() override {}
    void AppSettingsAboutPressed() override {}
    wrappers::ZellTrackingStatus GetTrackingStatus() override { return wrappers::ZellTrackingStatus::authorized; }
};

class LiveAbController final : public wrappers::IZellAbController {
public:
    std::vector<std::string> groups;

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    // Answers absent for every name, whatever groups holds; only ActualGroups() reads that field.
    std::optional<std::string> GetGroup(std::string_view) const override { return std::nullopt; }
    std::vector<std::string> ActualGroups() const override { return groups; }
    wrappers::ZellAbGroups TestsAndGroups() const override { return {}; }
    bool TryGetGroup(std::string_view, std::optional<std::string>& group) const override {
        // Clearing the output as well keeps a caller from taking its old value for a result.
        group.reset();
        return false;
    }
};

class LiveBannerType final : public IEventsAdapterBannerType {
public:
    std::optional<std::string> type;
    std::optional<std::string> GetBannerType() override { return type; }
};

// An event type that only answers what the network and the processor ask of it.
class LiveEventType final : public IEventTypeController {
public:
    // Leaving out cached means GetCachedEvents() answers absent, which is different from passing
    // an empty list.
    LiveEventType(std::string name, std::uint32_t id, std::string version, bool enabled,
                  std::optional<std::vector<std::uint32_t>> cached = std::nullopt)
        : name_(std::move(name)),
          id_(id),
          version_(std::move(version)),
          enabled_(enabled),
          cached_(std::move(cached)) {}

    std::optional<std::string> EventTypeName() const override { return name_; }
    std::uint32_t EventTypeId() const override { return id_; }
    std::optional<std::string> Version() const override { return version_; }
    bool IsEnabled() const override { return enabled_; }
    std::shared_ptr<IEventTypeProviderBanner> ProviderBanner() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderUi> ProviderUi() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderLevels> ProviderLevels() const override { return nullptr; }
    std::shared_ptr<IEventTypeProviderEventsStates> ProviderEventsStates() const override { return nullptr; }
    void Initialize(const EventInitializationData&, bool& needClearConfig) override { needClearConfig = false; }
    // Delivered events are discarded, so GetCachedEvents() keeps returning the constructor's list.
    void SetEvents(const std::optional<std::vector<MasterConfigEvent>>&) override {}
    std::optional<std::vector<std::uint32_t>> GetCachedEvents() override { return cached_; }

private:
    std::string name_;
    std::uint32_t id_;
    std::string version_;
    bool enabled_;
    std::optional<std::vector<std::uint32_t>> cached_;
};

class LiveEventTypes final : public IEventTypeControllersSource {
public:
    std::vector<std::shared_ptr<IEventTypeController>> types;
    // The vector is copied but the controllers are shared: a type added later is missing from a
    // list taken earlier.
    std::vector<std::shared_ptr<IEventTypeController>> GetEventTypeControllers() const override { return types; }
};

}  // namespace events_core::livetest
