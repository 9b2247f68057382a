#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "base/Object.hpp"
#include "base/TypeKey.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/events_core/Core/Utils/Deeplinks/EventDeeplink.hpp"
#include "modules/events_core/Core/Utils/Deeplinks/EventNotificationIntent.hpp"
#include "modules/events_core/EventsCoreTypes.hpp"
#include "modules/ui/Implementation/SceneSettings/WindowTemplate.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

// The boundary between the framework and the event types it runs: what an event type offers,
// and the optional features the public API looks up.
namespace events_core {

struct EventInitializationData;
class EventBannerBase;
struct BannerRequestMeta;
struct EventWinScreenData;
struct EventActionSheetData;
// The result-screen widget template; the app defines it.
class EventWinScreenWidgetBase;

class IEventTypeProviderBanner : public virtual base::Object {
public:
    // Event type, event id, start date in unix seconds, the banner's template (its root carries
    // an EventBannerBase).
    base::Event<std::uint32_t, std::uint32_t, std::uint32_t, const ui::WindowTemplate&> BannerRequestShow;
    // Event type, event id.
    base::Event<std::uint32_t, std::uint32_t> BannerRequestHide;

    // The banners that should be on screen now.
    virtual std::vector<std::shared_ptr<BannerRequestMeta>> GetVisibleBanners() = 0;
};

class IEventTypeProviderUi : public virtual base::Object {
public:
    virtual std::optional<std::string> GetEventTitle(std::uint32_t eventId) = 0;
    virtual std::shared_ptr<EventWinScreenData> GetWinScreenData(std::uint32_t eventId) = 0;
    virtual std::shared_ptr<EventActionSheetData> GetActionSheetData(std::uint32_t eventId) = 0;
    // True when a pending popup is shown over the start screen; `onPopupClosed` runs when it closes.
    virtual bool TryShowPopup(std::function<void()> onPopupClosed) = 0;
    virtual bool TryShowPopupOnWinScreen(std::function<void()> onPopupClosed) {
        (void)onPopupClosed;
        return false;
    }
    virtual bool OpenEventScreen(std::uint32_t eventId, const std::optional<std::string>& placement) = 0;
    virtual bool OpenEventScreen(std::uint32_t eventId, const std::optional<std::string>& placement,
                                 bool isBackToWinScreen) {
        (void)isBackToWinScreen;
        return OpenEventScreen(eventId, placement);
    }
};

using Boosters = std::map<std::string, std::string>;

// A type that overrides only some forms of an overloaded operation brings the others back with
// `using IEventTypeProviderLevels::EventLevelLose;` (and likewise for EventLevelCompleted).
class IEventTypeProviderLevels : public virtual base::Object {
public:
    // The type asks the game to start a level.
    base::Event<const EventPlayRequest&> RequestLevelStart;

    // A file of the event's levels package by name hash; none when absent.
    virtual std::optional<std::vector<std::uint8_t>> GetBytesFromLevelPack(std::uint32_t eventId,
                                                                           std::uint32_t fileHash) = 0;
    virtual void EventLevelStarted(const EventPlayRequest& request) = 0;
    virtual void EventLevelCompleted(const EventPlayRequest& request, std::uint32_t timeSec,
                                     const std::optional<Boosters>& boosters) = 0;
    virtual void EventLevelLose(const EventPlayRequest& request, std::uint32_t timeSec) = 0;
    virtual void EventLevelProgressChanged(const EventPlayRequest& request, float progress) = 0;
    virtual void EventLevelCompleted(const EventPlayRequest& request, std::uint32_t timeSec,
                                     const std::optional<Boosters>& boosters, const std::any& additionalData) {
        (void)additionalData;
        EventLevelCompleted(request, timeSec, boosters);
    }
    virtual void EventLevelLose(const EventPlayRequest& request, std::uint32_t timeSec,
                                const std::optional<Boosters>& boosters, const std::any& additionalData) {
        (void)boosters;
        EventLevelLose(request, timeSec, additionalData);
    }
    virtual void EventLevelLose(const EventPlayRequest& request, std::uint32_t timeSec,
                                const std::any& additionalData) {
        (void)additionalData;
        EventLevelLose(request, timeSec);
    }
    virtual void ClearEventsLevelsProgress(bool onlyLevelsInProgress) { (void)onlyLevelsInProgress; }
};

class IEventTypeProviderEventsStates : public virtual base::Object {
public:
    // Event type, event id, segment.
    using EventInfo = base::Event<std::uint32_t, std::uint32_t, std::uint32_t>;
    EventInfo EventLaunched;
    EventInfo EventFinished;
    EventInfo EventLevelsValidated;

    virtual bool IsLevelsValidated(std::uint32_t eventId) = 0;
    virtual std::optional<std::vector<EventPlayInfo>> GetEventsInfos() = 0;
    virtual std::uint32_t GetFinishedEventsCount(EventFinishFilter filter) {
        (void)filter;
        return 0;
    }
};

class IEventTypeFeatureAnyLevels : public virtual base::Object {
public:
    using Id = std::optional<std::string>;
    virtual void AnyLevelStarted(const Id& id, int mode, int difficulty) { (void)id, (void)mode, (void)difficulty; }
    virtual void AnyLevelCompleted(const Id& id, int mode, int difficulty) { (void)id, (void)mode, (void)difficulty; }
    virtual void AnyLevelLose(const Id& id, int mode, int difficulty) { (void)id, (void)mode, (void)difficulty; }
    virtual void AnyLevelCompleted(const Id& id, int mode, int difficulty, const std::any& additionalData) {
        (void)additionalData;
        AnyLevelCompleted(id, mode, difficulty);
    }
    virtual void AnyLevelLose(const Id& id, int mode, int difficulty, const std::any& additionalData) {
        (void)additionalData;
        AnyLevelLose(id, mode, difficulty);
    }
};

class IEventTypeFeatureDeeplink : public virtual base::Object {
public:
    virtual bool TryOpenByDeeplink(const EventDeeplink& deeplink) {
        (void)deeplink;
        return false;
    }
};

class IEventTypeFeatureNotifications : public virtual base::Object {
public:
    virtual std::optional<std::vector<EventNotificationData>> GetNotifications() { return std::nullopt; }
    virtual bool TryOpenFromNotification(const EventNotificationIntent& intent) {
        (void)intent;
        return false;
    }
};

class IEventTypeFeaturePreWinScreenAnimation : public virtual base::Object {
public:
    // True when an animation plays before the result screen; `onDone` follows it.
    virtual bool TryShowPreWinScreenAnimation(std::function<void()> onDone) = 0;
};

class IEventTypeFeatureWinScreenWidgets : public virtual base::Object {
public:
    struct WinScreenWidgetPair {
        WinScreenWidgetPair(std::shared_ptr<EventWinScreenWidgetBase> widgetTemplate, std::any data,
                            bool templateIsWallet = false)
            : WidgetTemplate(std::move(widgetTemplate)), Data(std::move(data)), TemplateIsWallet(templateIsWallet) {}
        // Filled in by the public API.
        std::uint32_t EventTypeId = 0;
        std::shared_ptr<EventWinScreenWidgetBase> WidgetTemplate;
        std::any Data;
        // What the template says of itself, read where the template type is known.
        bool TemplateIsWallet = false;

        bool IsWallet() const { return WidgetTemplate != nullptr && TemplateIsWallet; }
    };

    virtual std::vector<WinScreenWidgetPair> GetWidgets(int gameMode) = 0;
};

// One event type, as the framework drives it: constructed by the shell with its four providers,
// initialized once, then handed its events of every configuration.
class IEventTypeController : public virtual base::Object {
public:
    virtual std::optional<std::string> EventTypeName() const = 0;
    virtual std::uint32_t EventTypeId() const = 0;
    virtual std::optional<std::string> Version() const = 0;
    // False until Initialize decides.
    virtual bool IsEnabled() const = 0;
    virtual std::shared_ptr<IEventTypeProviderBanner> ProviderBanner() const = 0;
    virtual std::shared_ptr<IEventTypeProviderUi> ProviderUi() const = 0;
    virtual std::shared_ptr<IEventTypeProviderLevels> ProviderLevels() const = 0;
    virtual std::shared_ptr<IEventTypeProviderEventsStates> ProviderEventsStates() const = 0;
    // `needClearConfig` true makes the framework delete its cached configuration.
    virtual void Initialize(const EventInitializationData& initializationData, bool& needClearConfig) = 0;

    // The feature object registered for T, or none.
    template <class T>
    std::shared_ptr<T> GetFeature() const {
        return std::dynamic_pointer_cast<T>(GetFeature(base::TypeKey::Of<T>()));
    }
    virtual std::shared_ptr<base::Object> GetFeature(const base::TypeKey& type) const {
        (void)type;
        return nullptr;
    }

    // The type's valid events of the current configuration, in configuration order; none when
    // it holds none for this type.
    virtual void SetEvents(const std::optional<std::vector<MasterConfigEvent>>& events) = 0;
    // Ids of the events the type keeps locally.
    virtual std::optional<std::vector<std::uint32_t>> GetCachedEvents() = 0;
    virtual void OnSessionStateChanged(wrappers::ZellSessionState state) { (void)state; }
};

}  // namespace events_core
