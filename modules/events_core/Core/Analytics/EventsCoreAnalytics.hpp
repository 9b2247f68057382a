/*
 * Declares the calls through which live events are reported, as static functions grouped by
 * occasion: failures, screens, downloads, banners, levels, rewards and widgets. Many occasions
 * have layered overloads, one taking the enums declared here and one taking free text, and some
 * also accept the event's identity spelled out in place of an AnalyticsEventMeta. The Name
 * overloads link the layers by giving the text of an enum value. The class has no data besides
 * compile-time constants, so calls share no state through it.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/Extensions/DictionaryExt.hpp"
#include "modules/events_core/EventsCoreTypes.hpp"
#include "modules/wrappers/Analytics/IAnalytics.hpp"

namespace events_core {

// A forward declaration is enough because AvailabilityChanged only takes a reference; a source
// file that calls the controller's members needs the full definition.
class IEventTypeController;

// The alert popups of the framework's UI, as "lo_screen" names them.
enum class EventsAlertPopupType : std::int32_t { SomethingWrong = 0, NoInternet = 1, NoDiskSpace = 2 };

// Every analytics event of the live events and of the event types built on them: names, the
// parameters in their fixed order, and the hand-over to the app's sender.
class EventsCoreAnalytics {
public:
    // The class serves as a scope, not as an object, so a function added here has to be static to
    // be callable like the rest.
    EventsCoreAnalytics() = delete;

    using Additions = const wrappers::AnalyticsArgs*;
    using Text = std::optional<std::string>;

    // These views refer to string literals and stay valid for the whole run. A string_view does
    // not convert implicitly to Text, so passing one as a Text argument takes an explicit
    // std::string(...) around it.
    static constexpr std::string_view ModuleName = "events.core";
    static constexpr std::string_view ModuleVersion = "1.9.0";
    static constexpr std::string_view RewardAward = "award";
    static constexpr std::string_view RewardAvatar = "avatar";
    static constexpr std::string_view StandardBanner = "standard";

    // Values count up from 0 by position: game_handled_exception is 0, lo_screen is 1 and
    // lo_progress is 23. Inserting an entry in the middle shifts the later ones, which matters to
    // code that stores or indexes by the number.
    enum class AnalyticsEvent : std::int32_t {
        game_handled_exception,
        lo_screen,
        lo_screen_action,
        lo_download_error,
        lo_validation_error,
        lo_package_download_success,
        lo_show_loading,
        lo_availability,
        lo_state,
        lo_show_banner,
        lo_banner_click,
        lo_deeplink,
        lo_onboarding,
        lo_start,
        lo_restart,
        lo_finish,
        lo_level_start,
        lo_level_finish,
        lo_level_lose,
        lo_stage_finish,
        lo_reward_claim,
        lo_widget,
        lo_widget_action,
        lo_progress
    };
    enum class ExceptionReason : std::int32_t {
        no_data,
        invalid_value,
        parse_error,
        no_file,
        read_exception,
        write_exception,
        download_error
    };
    // The underscore in new_ is needed because new is a C++ keyword, as with continue_ in
    // ScreenActionType. Text generated from the identifier would carry the underscore along.
    enum class EventState : std::int32_t { new_, wait, active, completed, time_out, disappeared, terminated };
    enum class EventShowState : std::int32_t { ready, loading };
    enum class EventFinishReason : std::int32_t { win, time };
    enum class EventScreenType : std::int32_t {
        g_event_reward,
        g_event_tutorial,
        g_event_time_over,
        g_event_win,
        g_event_no_connection,
        g_event_smth_wrong,
        g_event_full_storage,
        ge_screen,
        lo_avatar_prom,
        lo_avatar_reward
    };
    enum class ScreenActionType : std::int32_t { play, continue_, ok, back, contact_us, tutorial, apply, later };
    enum class WidgetActionType : std::int32_t { open };
    // Four spellings also occur in EventScreenType, with other numbers: ge_screen is 6 here and 7
    // there. A cast between the two enums would therefore turn that screen into
    // g_event_no_connection, so map by enumerator, not by value.
    enum class OpenPlacement : std::int32_t {
        ge_banner_coming_soon,
        g_startscreen,
        g_event_banner_active,
        g_event_reminder,
        g_event_winscreen,
        g_event_gamescreen,
        ge_screen,
        g_event_no_connection,
        g_event_smth_wrong,
        g_event_full_storage
    };

    // The argument's enum type selects the overload, so a raw integer must first be cast to the
    // right enum. The result is a view that owns no characters; wrap it in std::string to hand it
    // to a Text parameter.
    static std::string_view Name(AnalyticsEvent value);
    static std::string_view Name(ExceptionReason value);
    static std::string_view Name(EventState value);
    static std::string_view Name(EventShowState value);
    static std::string_view Name(EventFinishReason value);
    static std::string_view Name(EventScreenType value);
    static std::string_view Name(ScreenActionType value);
    static std::string_view Name(WidgetActionType value);
    static std::string_view Name(OpenPlacement value);
    static std::string_view Name(EventsAlertPopupType value);
    // The reward type is not among the enums declared here, so a value added to it has to be
    // considered for this overload too.
    static std::string_view Name(EventsRewardType value);

    static void GameHandledException(std::string_view moduleName, std::string_view version, const Text& source,
                                     const Text& reason, const Text& subject, const Text& message);
    // Pass std::nullopt, not {}, when there is no reason: empty braces prefer the enum parameter
    // and would select this overload with value 0, which is no_data.
    static void GameHandledException(std::string_view moduleName, std::string_view version, const Text& source,
                                     ExceptionReason reason, const Text& subject, const Text& message);
    static void GameHandledExceptionInternal(const Text& source, ExceptionReason reason, const Text& subject,
                                             const Text& message);

    static void Screen(const AnalyticsEventMeta& meta, const Text& screen, const Text& placement, std::uint32_t segment,
                       Additions additions = nullptr);
    // Screen and placement are typed together here. An EventScreenType with a free-text placement
    // matches no overload, so such a caller converts the screen with Name and uses the text form.
    static void Screen(const AnalyticsEventMeta& meta, EventScreenType screen, OpenPlacement placement,
                       std::uint32_t segment, Additions additions = nullptr);
    static void Screen(const AnalyticsEventMeta& meta, EventsAlertPopupType screen, const Text& placement,
                       std::uint32_t segment, Additions additions = nullptr);
    static void Screen(const Text& analyticsId, std::uint32_t eventId, const Text& eventType, const Text& version,
                       const Text& screen, const Text& placement, std::uint32_t segment, Additions additions = nullptr);

    static void ScreenAction(const AnalyticsEventMeta& meta, const Text& screen, const Text& action,
                             std::uint32_t segment, Additions additions = nullptr);
    static void ScreenAction(const AnalyticsEventMeta& meta, EventScreenType screen, ScreenActionType action,
                             std::uint32_t segment, Additions additions = nullptr);

    // A missing url is taken from the meta.
    static void DownloadError(const AnalyticsEventMeta& meta, const Text& subject, const Text& reason,
                              const Text& message, const Text& url, Additions additions = nullptr);
    // The version comes last before the additions here, whereas the spelled-out Screen and
    // ShowLoading take it right after the event type. These neighbours are all Text, so a swapped
    // pair still compiles.
    static void DownloadError(const Text& analyticsId, std::uint32_t eventId, const Text& eventType,
                              const Text& subject, const Text& reason, const Text& message, const Text& url,
                              const Text& version, Additions additions = nullptr);
    // The framework's own: no event behind it.
    static void DownloadError(const Text& subject, const Text& reason, const Text& message, const Text& url);

    static void ValidationError(const AnalyticsEventMeta& meta, const Text& subject, const Text& message,
                                Additions additions = nullptr);
    // There is no additions parameter, so a caller cannot attach further arguments to this event.
    static void DownloadSuccess(const AnalyticsEventMeta& meta, float spaceMb, EventPackageType category,
                                bool isUpdate);
    static void ShowLoading(const AnalyticsEventMeta& meta);
    static void ShowLoading(const Text& analyticsId, std::uint32_t eventId, const Text& eventType, const Text& version);
    static void AvailabilityChanged(const IEventTypeController& controller, bool isEnabled);
    // The flag for the type comes before the general one; both are bool, so the compiler does not
    // notice an exchange.
    static void AvailabilityChanged(const Text& eventTypeName, bool isTypeEnabled, bool isEnabled, const Text& version);

    // The state precedes the meta, unlike in Screen and ScreenAction, where the meta leads.
    static void EventStateChanged(const Text& state, const AnalyticsEventMeta& meta, std::uint32_t segment,
                                  const Text& message, Additions additions = nullptr);
    static void EventStateChanged(EventState state, const AnalyticsEventMeta& meta, std::uint32_t segment,
                                  const Text& message, Additions additions = nullptr);

    static void ShowBanner(const Text& state, const Text& analyticsId, std::uint32_t eventId, const Text& eventType,
                           std::uint32_t segment, const Text& bannerType, const Text& version,
                           Additions additions = nullptr);
    static void ShowBanner(EventShowState state, const Text& analyticsId, std::uint32_t eventId, const Text& eventType,
                           std::uint32_t segment, const Text& bannerType, const Text& version,
                           Additions additions = nullptr);
    // Only a text state is accepted, so a caller holding an EventShowState passes it through Name
    // first, while ShowBanner takes the enum directly.
    static void ClickBanner(const Text& state, const Text& analyticsId, std::uint32_t eventId, const Text& eventType,
                            std::uint32_t segment, const Text& bannerType, const Text& version,
                            Additions additions = nullptr);

    static void Deeplink(const Text& analyticsId, std::uint32_t eventId, const Text& eventType, const Text& url,
                         bool isAccepted, const Text& version, Additions additions = nullptr);
    // The step is text but the total is a 16-bit number: a wider count wraps on conversion, so
    // 65536 would arrive as 0.
    static void Onboarding(const Text& analyticsId, std::uint32_t eventId, const Text& eventType, const Text& step,
                           std::uint16_t totalSteps, const Text& version, Additions additions = nullptr);

    static void EventStart(const AnalyticsEventMeta& meta, std::uint32_t segment, Additions additions = nullptr);
    // Segment comes before attempt, and both are plain 32-bit numbers, so their order is the
    // caller's responsibility.
    static void EventRestart(const AnalyticsEventMeta& meta, std::uint32_t segment, std::uint32_t attempt,
                             Additions additions = nullptr);
    static void EventFinish(const AnalyticsEventMeta& meta, EventFinishReason reason, std::uint32_t segment,
                            std::uint32_t stage, Additions additions = nullptr);
    static void EventFinish(const AnalyticsEventMeta& meta, const Text& reason, std::uint32_t segment,
                            std::uint32_t stage, Additions additions = nullptr);

    static void LevelStart(const EventPlayRequest& playRequest, const AnalyticsEventMeta& meta, std::uint32_t segment,
                           std::uint32_t stage, Additions additions = nullptr);
    // A bare nullptr for the boosters selects this overload, since the pointer conversion ranks
    // above building an optional string; std::nullopt selects the text form below.
    static void LevelFinish(const EventPlayRequest& playRequest, const AnalyticsEventMeta& meta, std::uint32_t segment,
                            std::uint32_t stage, const OrderedDictionary<std::string>* boosters, std::uint32_t timeS,
                            Additions additions = nullptr);
    static void LevelFinish(const EventPlayRequest& playRequest, const AnalyticsEventMeta& meta, std::uint32_t segment,
                            std::uint32_t stage, const Text& boosters, std::uint32_t timeS,
                            Additions additions = nullptr);
    static void LevelLose(const EventPlayRequest& playRequest, const AnalyticsEventMeta& meta, std::uint32_t segment,
                          std::uint32_t stage, std::uint32_t timeS, Additions additions = nullptr);
    // The boosters take the fifth place and push the time to the sixth. Unlike LevelFinish, a loss
    // can be reported without boosters, but not with boosters already joined into text.
    static void LevelLose(const EventPlayRequest& playRequest, const AnalyticsEventMeta& meta, std::uint32_t segment,
                          std::uint32_t stage, const OrderedDictionary<std::string>* boosters, std::uint32_t timeS,
                          Additions additions = nullptr);
    static void StageFinish(const AnalyticsEventMeta& meta, std::uint32_t segment, std::uint32_t stage,
                            std::uint32_t timeS, Additions additions = nullptr);

    using Rewards = std::vector<std::pair<EventsRewardType, std::uint32_t>>;
    // The vector keeps the caller's order and can hold the same reward type twice. An awardId of 0
    // is a present value, distinct from std::nullopt.
    static void RewardClaim(const AnalyticsEventMeta& meta, std::uint32_t segment, std::uint32_t timeS,
                            std::optional<std::uint32_t> awardId, const Rewards* rewards,
                            Additions additions = nullptr);
    // This form has no awardId; a caller that has one uses the pair list above.
    static void RewardClaim(const AnalyticsEventMeta& meta, std::uint32_t segment, std::uint32_t timeS,
                            const OrderedDictionary<std::uint32_t>* rewards, Additions additions = nullptr);

    static void WidgetShow(const AnalyticsEventMeta& meta, Additions additions = nullptr);
    static void WidgetAction(const AnalyticsEventMeta& meta, const Text& action, Additions additions = nullptr);
    static void WidgetAction(const AnalyticsEventMeta& meta, WidgetActionType action, Additions additions = nullptr);
    static void ProgressChanged(const AnalyticsEventMeta& meta, std::uint32_t segment, Additions additions = nullptr);

    // The body is empty: the class holds no mutable data, so a new session leaves nothing here to
    // reset.
    static void OnSessionChanged() {}
};

}  // namespace events_core
