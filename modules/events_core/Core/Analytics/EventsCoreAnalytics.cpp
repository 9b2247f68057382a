/*
 * Turns the live events' happenings into named analytics events with an ordered list of key and
 * value arguments. The public methods come in layers: overloads taking enums or a meta object
 * translate these to texts and single fields, and the innermost one builds the arguments. Shared
 * builders cover the event identity, banners, level ends and reward claims, and every report
 * leaves through Send, which adds the caller's additions and passes the list on. No state is kept
 * between calls, so the meta must already hold its current values when a method is called.
 */
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"

#include <array>

#include "modules/events_core/Core/IntegrationInterfaces/IEventTypeController.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace events_core {

namespace {

using Args = wrappers::AnalyticsArgs;
using Text = EventsCoreAnalytics::Text;

// Looks up an enum value's name by its position, so a table must list its names in the order of
// the enum. A value past the end gives an empty name instead of reading outside the array.
template <std::size_t N, class E>
std::string_view Pick(const std::array<std::string_view, N>& names, E value) {
    // A negative value turns into a huge index here, so the one comparison below covers both ends.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view{};
}

// A text passed on as it is: an absent one stays absent.
wrappers::AnalyticsValue Raw(const Text& text) {
    // Keeps "absent" distinct from "empty" in the sent value. Which of Raw and Str an argument
    // uses is part of what the event reports, so swapping them changes the data.
    if (!text) return std::monostate{};
    return *text;
}
// A text whose absence goes out as the empty text.
std::string Str(const Text& text) { return text ? *text : std::string(); }
// Widens to 64 bits, so counts, ids and times share one value type in the argument list.
wrappers::AnalyticsValue Num(std::uint64_t value) { return value; }
// Copies the name into an owned text that the Text overloads accept. The result always has a
// value: an enum without a name becomes an empty text, not an absent one.
Text T(std::string_view text) { return std::string(text); }

// The single way out for every event. Additions are merged after the event's own arguments have
// been built, and may be null, as several callers here pass nullptr. The caller is the name of the
// reporting method and goes along separately from the arguments.
void Send(EventsCoreAnalytics::AnalyticsEvent event, Args& args, EventsCoreAnalytics::Additions additions,
          std::string_view caller) {
    DictionaryExt::AddRange(&args, additions);
    wrappers::QuorvantaAnalytics::SendEvent(std::string(EventsCoreAnalytics::Name(event)), args, caller);
}

// Starts the argument list that most events share: id, uid and lo_type, in this order. The callers
// append their own arguments behind it. Absent texts stay absent, so an event that needs empty
// texts instead builds its list by hand.
Args Identity(const AnalyticsEventMeta& meta) {
    Args args;
    // Room for the three arguments here and nine more, which spares the appending callers a
    // reallocation; it is no limit.
    args.reserve(12);
    args.emplace_back("id", Raw(meta.AnalyticsId));
    args.emplace_back("uid", Num(meta.EventId));
    args.emplace_back("lo_type", Raw(meta.EventTypeName));
    return args;
}

// The same start for callers that hold the fields singly, or that take the id from a play request
// and the type from the meta.
Args Identity(const Text& analyticsId, std::uint32_t eventId, const Text& eventType) {
    Args args;
    args.reserve(12);
    args.emplace_back("id", Raw(analyticsId));
    args.emplace_back("uid", Num(eventId));
    args.emplace_back("lo_type", Raw(eventType));
    return args;
}

// Turns the boosters into the one text that the level events carry; the pointer goes on unchecked,
// null included.
std::string FormatBoosters(const OrderedDictionary<std::string>* boosters) {
    return DictionaryExt::FormatToString(boosters);
}

using Event = EventsCoreAnalytics::AnalyticsEvent;

}  // namespace

std::string_view EventsCoreAnalytics::Name(AnalyticsEvent value) {
    // The size is written out, so a surplus name fails to compile, but a forgotten one leaves an
    // empty name at the end and shifts those behind the gap. A new event needs its name at the
    // same position as in the enum.
    static constexpr std::array<std::string_view, 24> names{"game_handled_exception",
                                                            "lo_screen",
                                                            "lo_screen_action",
                                                            "lo_download_error",
                                                            "lo_validation_error",
                                                            "lo_package_download_success",
                                                            "lo_show_loading",
                                                            "lo_availability",
                                                            "lo_state",
                                                            "lo_show_banner",
                                                            "lo_banner_click",
                                                            "lo_deeplink",
                                                            "lo_onboarding",
                                                            "lo_start",
                                                            "lo_restart",
                                                            "lo_finish",
                                                            "lo_level_start",
                                                            "lo_level_finish",
                                                            "lo_level_lose",
                                                            "lo_stage_finish",
                                                            "lo_reward_claim",
                                                            "lo_widget",
                                                            "lo_widget_action",
                                                            "lo_progress"};
    return Pick(names, value);
}
std::string_view EventsCoreAnalytics::Name(ExceptionReason value) {
    // These names travel as the reason of a handled exception, through the overload that takes the
    // enum.
    static constexpr std::array<std::string_view, 7> names{
        "no_data", "invalid_value", "parse_error", "no_file", "read_exception", "write_exception", "download_error"};
    return Pick(names, value);
}
std::string_view EventsCoreAnalytics::Name(EventState value) {
    // Sent as the state of lo_state. Position decides: value 2 gives "active", value 7 lies past
    // the end and gives the empty name.
    static constexpr std::array<std::string_view, 7> names{"new",      "wait",        "active",    "completed",
                                                           "time_out", "disappeared", "terminated"};
    return Pick(names, value);
}
std::string_view EventsCoreAnalytics::Name(EventShowState value) {
    // Sent as the state of a shown banner; the Text overload of ShowBanner also accepts states
    // outside this table.
    static constexpr std::array<std::string_view, 2> names{"ready", "loading"};
    return Pick(names, value);
}
std::string_view EventsCoreAnalytics::Name(EventFinishReason value) {
    static constexpr std::array<std::string_view, 2> names{"win", "time"};
    return Pick(names, value);
}
std::string_view EventsCoreAnalytics::Name(EventScreenType value) {
    // Some texts also occur in the placement and alert tables, but at other positions:
    // "g_event_no_connection" is 4 here, 7 among the placements and 1 among the alerts. Convert
    // between these enums by name, never by casting the number.
    static constexpr std::array<std::string_view, 10> names{
        "g_event_reward",     "g_event_tutorial",     "g_event_time_over", "g_event_win",    "g_event_no_connection",
        "g_event_smth_wrong", "g_event_full_storage", "ge_screen",         "lo_avatar_prom", "lo_avatar_reward"};
    return Pick(names, value);
}
std::string_view EventsCoreAnalytics::Name(ScreenActionType value) {
    static constexpr std::array<std::string_view, 8> names{"play",       "continue", "ok",    "back",
                                                           "contact_us", "tutorial", "apply", "later"};
    return Pick(names, value);
}
std::string_view EventsCoreAnalytics::Name(WidgetActionType value) {
    static constexpr std::array<std::string_view, 1> names{"open"};
    return Pick(names, value);
}
std::string_view EventsCoreAnalytics::Name(OpenPlacement value) {
    // Names where a screen was opened from. A screen can itself be a placement, which is why
    // "ge_screen" stands here as well as among the screen types.
    static constexpr std::array<std::string_view, 10> names{"ge_banner_coming_soon",
                                                            "g_startscreen",
                                                            "g_event_banner_active",
                                                            "g_event_reminder",
                                                            "g_event_winscreen",
                                                            "g_event_gamescreen",
                                                            "ge_screen",
                                                            "g_event_no_connection",
                                                            "g_event_smth_wrong",
                                                            "g_event_full_storage"};
    return Pick(names, value);
}
std::string_view EventsCoreAnalytics::Name(EventsAlertPopupType value) {
    // An alert is reported as a screen, so its name ends up in the same "type" argument as a
    // screen type's name.
    static constexpr std::array<std::string_view, 3> names{"g_event_smth_wrong", "g_event_no_connection",
                                                           "g_event_full_storage"};
    return Pick(names, value);
}
std::string_view EventsCoreAnalytics::Name(EventsRewardType value) {
    // Chosen by enumerator rather than position, so reordering the enum does no harm. A value
    // without a case falls through to the empty name. The names become the keys of the reward text
    // in RewardClaim.
    switch (value) {
        case EventsRewardType::Hints: return "Hints";
        case EventsRewardType::Coins: return "Coins";
        case EventsRewardType::Custom: return "Custom";
    }
    return {};
}

// Reports an exception that was caught, for the module named by the caller. It carries no event
// identity, so it also works where no event is known.
void EventsCoreAnalytics::GameHandledException(std::string_view moduleName, std::string_view version,
                                               const Text& source, const Text& reason, const Text& subject,
                                               const Text& message) {
    Args args;
    args.reserve(6);
    args.emplace_back("module", std::string(moduleName));
    args.emplace_back("version", std::string(version));
    args.emplace_back("source", Str(source));
    args.emplace_back("reason", Str(reason));
    // Object and message are left out altogether when absent or empty, while source and reason are
    // always sent, if need be as empty texts. The list therefore has four to six arguments.
    if (subject && !subject->empty()) args.emplace_back("object", *subject);
    if (message && !message->empty()) args.emplace_back("message", *message);
    Send(Event::game_handled_exception, args, nullptr, "GameHandledException");
}

void EventsCoreAnalytics::GameHandledException(std::string_view moduleName, std::string_view version,
                                               const Text& source, ExceptionReason reason, const Text& subject,
                                               const Text& message) {
    // Goes on to the Text overload, as the reason is now a text; passing the enum on would call
    // this method again.
    GameHandledException(moduleName, version, source, T(Name(reason)), subject, message);
}

// For exceptions inside this module: fills in the class's own name and version, so callers give
// only the source and the details.
void EventsCoreAnalytics::GameHandledExceptionInternal(const Text& source, ExceptionReason reason, const Text& subject,
                                                       const Text& message) {
    GameHandledException(ModuleName, ModuleVersion, source, reason, subject, message);
}

// The innermost of the Screen overloads; the others end here. An absent screen or placement is
// sent as an empty text, while an absent version stays absent.
void EventsCoreAnalytics::Screen(const Text& analyticsId, std::uint32_t eventId, const Text& eventType,
                                 const Text& version, const Text& screen, const Text& placement, std::uint32_t segment,
                                 Additions additions) {
    Args args = Identity(analyticsId, eventId, eventType);
    args.emplace_back("type", Str(screen));
    args.emplace_back("placement", Str(placement));
    args.emplace_back("segment_id", Num(segment));
    args.emplace_back("module_ver", Raw(version));
    Send(Event::lo_screen, args, additions, "Screen");
}
// Unpacks the meta for callers that already have the screen and placement as texts, such as names
// that are in no enum.
void EventsCoreAnalytics::Screen(const AnalyticsEventMeta& meta, const Text& screen, const Text& placement,
                                 std::uint32_t segment, Additions additions) {
    Screen(meta.AnalyticsId, meta.EventId, meta.EventTypeName, meta.ModuleVersion, screen, placement, segment,
           additions);
}
// For screens and placements that are both known to the enums. For instance, screen value 7 and
// placement value 1 send "ge_screen" and "g_startscreen".
void EventsCoreAnalytics::Screen(const AnalyticsEventMeta& meta, EventScreenType screen, OpenPlacement placement,
                                 std::uint32_t segment, Additions additions) {
    Screen(meta, T(Name(screen)), T(Name(placement)), segment, additions);
}
// An alert can open over different places, so only its type comes from an enum; the placement
// stays free text and may be absent.
void EventsCoreAnalytics::Screen(const AnalyticsEventMeta& meta, EventsAlertPopupType screen, const Text& placement,
                                 std::uint32_t segment, Additions additions) {
    Screen(meta, T(Name(screen)), placement, segment, additions);
}

void EventsCoreAnalytics::ScreenAction(const AnalyticsEventMeta& meta, const Text& screen, const Text& action,
                                       std::uint32_t segment, Additions additions) {
    Args args = Identity(meta);
    // An absent screen stays absent here, whereas an absent action goes out as an empty text.
    args.emplace_back("type", Raw(screen));
    args.emplace_back("action", Str(action));
    args.emplace_back("segment_id", Num(segment));
    args.emplace_back("module_ver", Raw(meta.ModuleVersion));
    Send(Event::lo_screen_action, args, additions, "ScreenAction");
}
void EventsCoreAnalytics::ScreenAction(const AnalyticsEventMeta& meta, EventScreenType screen, ScreenActionType action,
                                       std::uint32_t segment, Additions additions) {
    // Both names have a value after the translation, so the absent case of the Text overload
    // cannot occur on this path.
    ScreenAction(meta, T(Name(screen)), T(Name(action)), segment, additions);
}

// Builds its list by hand instead of through Identity because each text here, the id and type
// included, goes out empty when absent. Without an analytics id the event carries "" and not a
// missing value.
void EventsCoreAnalytics::DownloadError(const Text& analyticsId, std::uint32_t eventId, const Text& eventType,
                                        const Text& subject, const Text& reason, const Text& message, const Text& url,
                                        const Text& version, Additions additions) {
    Args args;
    args.reserve(12);
    args.emplace_back("id", Str(analyticsId));
    args.emplace_back("uid", Num(eventId));
    args.emplace_back("lo_type", Str(eventType));
    args.emplace_back("object", Str(subject));
    args.emplace_back("reason", Str(reason));
    args.emplace_back("message", Str(message));
    args.emplace_back("url", Str(url));
    args.emplace_back("module_ver", Str(version));
    Send(Event::lo_download_error, args, additions, "DownloadError");
}
void EventsCoreAnalytics::DownloadError(const AnalyticsEventMeta& meta, const Text& subject, const Text& reason,
                                        const Text& message, const Text& url, Additions additions) {
    // The url given by the caller wins; without one the meta's Url, that of the last successful
    // download, is reported. Only an absent url falls back: an empty text counts as given and is
    // sent as it is.
    DownloadError(meta.AnalyticsId, meta.EventId, meta.EventTypeName, subject, reason, message, url ? url : meta.Url,
                  meta.ModuleVersion, additions);
}
void EventsCoreAnalytics::DownloadError(const Text& subject, const Text& reason, const Text& message, const Text& url) {
    // For downloads that belong to no single event: the id is empty, the uid is 0 and the module's
    // name takes the place of the event type.
    DownloadError(std::string(), 0, T(ModuleName), subject, reason, message, url, T(ModuleVersion), nullptr);
}

// Like DownloadError it sends an absent id or type as an empty text, which is why it does not
// start from Identity. The version is passed raw and can be absent.
void EventsCoreAnalytics::ValidationError(const AnalyticsEventMeta& meta, const Text& subject, const Text& message,
                                          Additions additions) {
    Args args;
    args.reserve(10);
    args.emplace_back("id", Str(meta.AnalyticsId));
    args.emplace_back("uid", Num(meta.EventId));
    args.emplace_back("lo_type", Str(meta.EventTypeName));
    args.emplace_back("object", Str(subject));
    args.emplace_back("message", Str(message));
    args.emplace_back("module_ver", Raw(meta.ModuleVersion));
    Send(Event::lo_validation_error, args, additions, "ValidationError");
}

// Time and url come from the meta, so the download must have stored both there before this call;
// otherwise the values of an earlier download, or 0 and an absent url, are reported.
void EventsCoreAnalytics::DownloadSuccess(const AnalyticsEventMeta& meta, float spaceMb, EventPackageType category,
                                          bool isUpdate) {
    // The first entry is empty, so package value 0 sends an empty category and value 1 sends
    // "banner". A value of 5 or more also ends up empty through Pick.
    static constexpr std::array<std::string_view, 5> categories{"", "banner", "resources", "localization", "levels"};
    Args args = Identity(meta);
    args.emplace_back("time_1s", Num(meta.Time));
    args.emplace_back("disk_space", static_cast<double>(spaceMb));
    args.emplace_back("url", Raw(meta.Url));
    args.emplace_back("category", std::string(Pick(categories, category)));
    // Sent as the text "true" or "false", not as a truth value or number.
    args.emplace_back("update", std::string(isUpdate ? "true" : "false"));
    args.emplace_back("module_ver", Raw(meta.ModuleVersion));
    Send(Event::lo_package_download_success, args, nullptr, "DownloadSuccess");
}

// Can be called with single fields before a meta exists; the overload below only unpacks one.
// Neither takes additions.
void EventsCoreAnalytics::ShowLoading(const Text& analyticsId, std::uint32_t eventId, const Text& eventType,
                                      const Text& version) {
    Args args = Identity(analyticsId, eventId, eventType);
    args.emplace_back("module_ver", Raw(version));
    Send(Event::lo_show_loading, args, nullptr, "ShowLoading");
}
void EventsCoreAnalytics::ShowLoading(const AnalyticsEventMeta& meta) {
    ShowLoading(meta.AnalyticsId, meta.EventId, meta.EventTypeName, meta.ModuleVersion);
}

// Concerns a whole event type and no single event, so there is no id or uid. Two flags are
// reported side by side: "state" is the type's own switch and "result" the outcome the caller
// found. A type that is switched on but not available sends "on" and "off".
void EventsCoreAnalytics::AvailabilityChanged(const Text& eventTypeName, bool isTypeEnabled, bool isEnabled,
                                              const Text& version) {
    Args args;
    args.reserve(4);
    args.emplace_back("lo_type", Raw(eventTypeName));
    args.emplace_back("state", std::string(isTypeEnabled ? "on" : "off"));
    args.emplace_back("result", std::string(isEnabled ? "on" : "off"));
    args.emplace_back("module_ver", Raw(version));
    Send(Event::lo_availability, args, nullptr, "AvailabilityChanged");
}
void EventsCoreAnalytics::AvailabilityChanged(const IEventTypeController& controller, bool isEnabled) {
    // Only the type's own switch is read from the controller; the result must come from the
    // caller. Type name and version are asked for at the time of the call.
    AvailabilityChanged(controller.EventTypeName(), controller.IsEnabled(), isEnabled, controller.Version());
}

// The state leads the list, ahead of id, uid and type, so Identity, which begins with the id, does
// not fit here. An absent message becomes an empty text, and an absent state stays absent.
void EventsCoreAnalytics::EventStateChanged(const Text& state, const AnalyticsEventMeta& meta, std::uint32_t segment,
                                            const Text& message, Additions additions) {
    Args args;
    args.reserve(12);
    args.emplace_back("state", Raw(state));
    args.emplace_back("id", Raw(meta.AnalyticsId));
    args.emplace_back("uid", Num(meta.EventId));
    args.emplace_back("lo_type", Raw(meta.EventTypeName));
    args.emplace_back("segment_id", Num(segment));
    args.emplace_back("message", Str(message));
    args.emplace_back("module_ver", Raw(meta.ModuleVersion));
    Send(Event::lo_state, args, additions, "EventStateChanged");
}
void EventsCoreAnalytics::EventStateChanged(EventState state, const AnalyticsEventMeta& meta, std::uint32_t segment,
                                            const Text& message, Additions additions) {
    // Translates the state only; the message stays free text in both overloads.
    EventStateChanged(T(Name(state)), meta, segment, message, additions);
}

namespace {
// Builds the arguments shared by showing and clicking a banner. The two differ only in the event
// and the caller name, so a change here affects both reports.
void Banner(Event event, std::string_view caller, const Text& state, const Text& analyticsId, std::uint32_t eventId,
            const Text& eventType, std::uint32_t segment, const Text& bannerType, const Text& version,
            EventsCoreAnalytics::Additions additions) {
    Args args = Identity(analyticsId, eventId, eventType);
    args.emplace_back("segment_id", Num(segment));
    args.emplace_back("state", Str(state));
    // An absent and an empty banner type both count as the standard banner.
    // CommonEventBannerAnalytics relies on this: its BannerType has no value until SetBannerType
    // is called.
    args.emplace_back(
        "type", bannerType && !bannerType->empty() ? *bannerType : std::string(EventsCoreAnalytics::StandardBanner));
    args.emplace_back("module_ver", Raw(version));
    Send(event, args, additions, caller);
}
}  // namespace

// Takes the state as text because CommonEventBannerAnalytics keeps it as a text that its event
// type sets; an absent state is sent as an empty one.
void EventsCoreAnalytics::ShowBanner(const Text& state, const Text& analyticsId, std::uint32_t eventId,
                                     const Text& eventType, std::uint32_t segment, const Text& bannerType,
                                     const Text& version, Additions additions) {
    Banner(Event::lo_show_banner, "ShowBanner", state, analyticsId, eventId, eventType, segment, bannerType, version,
           additions);
}
// For callers that know only whether the event is ready or still loading.
void EventsCoreAnalytics::ShowBanner(EventShowState state, const Text& analyticsId, std::uint32_t eventId,
                                     const Text& eventType, std::uint32_t segment, const Text& bannerType,
                                     const Text& version, Additions additions) {
    ShowBanner(T(Name(state)), analyticsId, eventId, eventType, segment, bannerType, version, additions);
}
void EventsCoreAnalytics::ClickBanner(const Text& state, const Text& analyticsId, std::uint32_t eventId,
                                      const Text& eventType, std::uint32_t segment, const Text& bannerType,
                                      const Text& version, Additions additions) {
    Banner(Event::lo_banner_click, "ClickBanner", state, analyticsId, eventId, eventType, segment, bannerType, version,
           additions);
}

// Reports a link whether or not it was accepted. The id goes out empty when absent, while type,
// url and version stay absent, so the list is built by hand.
void EventsCoreAnalytics::Deeplink(const Text& analyticsId, std::uint32_t eventId, const Text& eventType,
                                   const Text& url, bool isAccepted, const Text& version, Additions additions) {
    Args args;
    args.reserve(10);
    args.emplace_back("id", Str(analyticsId));
    args.emplace_back("uid", Num(eventId));
    args.emplace_back("lo_type", Raw(eventType));
    args.emplace_back("url", Raw(url));
    // A signed 1 or 0, where the other numbers here go through Num as unsigned values.
    args.emplace_back("result", std::int64_t{isAccepted ? 1 : 0});
    args.emplace_back("module_ver", Raw(version));
    Send(Event::lo_deeplink, args, additions, "Deeplink");
}

// The step is a text since a tutorial slide is reported as a pair: the general step 3 with slide 2
// arrives as "3.2". The total counts general steps only, which is 6 for
// CommonEventOnboardingController, so slides do not raise it.
void EventsCoreAnalytics::Onboarding(const Text& analyticsId, std::uint32_t eventId, const Text& eventType,
                                     const Text& step, std::uint16_t totalSteps, const Text& version,
                                     Additions additions) {
    Args args = Identity(analyticsId, eventId, eventType);
    args.emplace_back("step", Raw(step));
    args.emplace_back("total_steps", Num(totalSteps));
    args.emplace_back("module_ver", Raw(version));
    Send(Event::lo_onboarding, args, additions, "Onboarding");
}

// Sends no attempt number; later attempts are reported by EventRestart, which has one.
void EventsCoreAnalytics::EventStart(const AnalyticsEventMeta& meta, std::uint32_t segment, Additions additions) {
    Args args = Identity(meta);
    args.emplace_back("segment_id", Num(segment));
    args.emplace_back("module_ver", Raw(meta.ModuleVersion));
    Send(Event::lo_start, args, additions, "EventStart");
}

// Sends each absent text, the version included, as an empty one, so no argument of its own is ever
// absent. Identity would leave id and type absent.
void EventsCoreAnalytics::EventRestart(const AnalyticsEventMeta& meta, std::uint32_t segment, std::uint32_t attempt,
                                       Additions additions) {
    Args args;
    args.reserve(10);
    args.emplace_back("id", Str(meta.AnalyticsId));
    args.emplace_back("uid", Num(meta.EventId));
    args.emplace_back("lo_type", Str(meta.EventTypeName));
    args.emplace_back("segment_id", Num(segment));
    args.emplace_back("attempt_num", Num(attempt));
    args.emplace_back("module_ver", Str(meta.ModuleVersion));
    Send(Event::lo_restart, args, additions, "EventRestart");
}

// An absent reason goes out as an empty text. The stage is passed on as the caller counts it, with
// no shift or check.
void EventsCoreAnalytics::EventFinish(const AnalyticsEventMeta& meta, const Text& reason, std::uint32_t segment,
                                      std::uint32_t stage, Additions additions) {
    Args args = Identity(meta);
    args.emplace_back("reason", Str(reason));
    args.emplace_back("stage", Num(stage));
    args.emplace_back("segment_id", Num(segment));
    args.emplace_back("module_ver", Raw(meta.ModuleVersion));
    Send(Event::lo_finish, args, additions, "EventFinish");
}
void EventsCoreAnalytics::EventFinish(const AnalyticsEventMeta& meta, EventFinishReason reason, std::uint32_t segment,
                                      std::uint32_t stage, Additions additions) {
    // Value 0 sends "win" and value 1 sends "time"; other reasons can be sent through the Text
    // overload.
    EventFinish(meta, T(Name(reason)), segment, stage, additions);
}

// The id and uid come from the play request, so the report names the event the level was requested
// for; the meta adds only the type name and the module version. Request and meta must therefore
// belong to the same event.
void EventsCoreAnalytics::LevelStart(const EventPlayRequest& playRequest, const AnalyticsEventMeta& meta,
                                     std::uint32_t segment, std::uint32_t stage, Additions additions) {
    Args args = Identity(playRequest.EventAnalyticsId, playRequest.EventId, meta.EventTypeName);
    args.emplace_back("level_num", Num(playRequest.LevelNum));
    args.emplace_back("level_id", Raw(playRequest.LevelId));
    args.emplace_back("segment_id", Num(segment));
    args.emplace_back("stage", Num(stage));
    args.emplace_back("difficulty_level", Num(playRequest.Difficulty));
    args.emplace_back("module_ver", Raw(meta.ModuleVersion));
    Send(Event::lo_level_start, args, additions, "LevelStart");
}

namespace {
// Builds the arguments shared by a won and a lost level, with identity split between request and
// meta as in LevelStart. The level id goes out empty when absent, though LevelStart leaves it
// absent.
void LevelEnd(Event event, std::string_view caller, const EventPlayRequest& playRequest, const AnalyticsEventMeta& meta,
              std::uint32_t segment, std::uint32_t stage, std::string boosters, std::uint32_t timeS,
              EventsCoreAnalytics::Additions additions) {
    Args args = Identity(playRequest.EventAnalyticsId, playRequest.EventId, meta.EventTypeName);
    args.emplace_back("time_1s", Num(timeS));
    args.emplace_back("level_num", Num(playRequest.LevelNum));
    args.emplace_back("level_id", Str(playRequest.LevelId));
    // Taken by value and moved, as the callers hand over a text made for this call. The argument
    // is present even when no boosters were used.
    args.emplace_back("boosters", std::move(boosters));
    args.emplace_back("segment_id", Num(segment));
    args.emplace_back("stage", Num(stage));
    args.emplace_back("difficulty_level", Num(playRequest.Difficulty));
    args.emplace_back("module_ver", Raw(meta.ModuleVersion));
    Send(event, args, additions, caller);
}
}  // namespace

// For boosters held as key and value pairs; they are formatted into one text before the shared
// builder runs.
void EventsCoreAnalytics::LevelFinish(const EventPlayRequest& playRequest, const AnalyticsEventMeta& meta,
                                      std::uint32_t segment, std::uint32_t stage,
                                      const OrderedDictionary<std::string>* boosters, std::uint32_t timeS,
                                      Additions additions) {
    LevelEnd(Event::lo_level_finish, "LevelFinish", playRequest, meta, segment, stage, FormatBoosters(boosters), timeS,
             additions);
}
// For boosters that are already one text. It is sent unchanged, and an absent one becomes empty.
void EventsCoreAnalytics::LevelFinish(const EventPlayRequest& playRequest, const AnalyticsEventMeta& meta,
                                      std::uint32_t segment, std::uint32_t stage, const Text& boosters,
                                      std::uint32_t timeS, Additions additions) {
    LevelEnd(Event::lo_level_finish, "LevelFinish", playRequest, meta, segment, stage, Str(boosters), timeS, additions);
}
void EventsCoreAnalytics::LevelLose(const EventPlayRequest& playRequest, const AnalyticsEventMeta& meta,
                                    std::uint32_t segment, std::uint32_t stage, std::uint32_t timeS,
                                    Additions additions) {
    // Without boosters an empty text is sent, so the event has the same arguments as the overload
    // that takes them.
    LevelEnd(Event::lo_level_lose, "LevelLose", playRequest, meta, segment, stage, std::string(), timeS, additions);
}
void EventsCoreAnalytics::LevelLose(const EventPlayRequest& playRequest, const AnalyticsEventMeta& meta,
                                    std::uint32_t segment, std::uint32_t stage,
                                    const OrderedDictionary<std::string>* boosters, std::uint32_t timeS,
                                    Additions additions) {
    LevelEnd(Event::lo_level_lose, "LevelLose", playRequest, meta, segment, stage, FormatBoosters(boosters), timeS,
             additions);
}

// The time is in the unit of the caller's count, as with the level events, and goes under the same
// key "time_1s".
void EventsCoreAnalytics::StageFinish(const AnalyticsEventMeta& meta, std::uint32_t segment, std::uint32_t stage,
                                      std::uint32_t timeS, Additions additions) {
    Args args = Identity(meta);
    args.emplace_back("time_1s", Num(timeS));
    args.emplace_back("segment_id", Num(segment));
    args.emplace_back("stage", Num(stage));
    args.emplace_back("module_ver", Raw(meta.ModuleVersion));
    Send(Event::lo_stage_finish, args, additions, "StageFinish");
}

namespace {
// Both RewardClaim overloads end here, so they share one event and the caller name "RewardClaim";
// they differ only in how the message text was made.
void Claim(const AnalyticsEventMeta& meta, std::uint32_t segment, std::uint32_t timeS, std::string message,
           EventsCoreAnalytics::Additions additions) {
    Args args = Identity(meta);
    args.emplace_back("time_1s", Num(timeS));
    args.emplace_back("segment_id", Num(segment));
    args.emplace_back("message", std::move(message));
    args.emplace_back("module_ver", Raw(meta.ModuleVersion));
    Send(Event::lo_reward_claim, args, additions, "RewardClaim");
}
}  // namespace

void EventsCoreAnalytics::RewardClaim(const AnalyticsEventMeta& meta, std::uint32_t segment, std::uint32_t timeS,
                                      std::optional<std::uint32_t> awardId, const Rewards* rewards,
                                      Additions additions) {
    // The entries keep the order in which they are added: the award first, then the rewards in the
    // order of their container. Award 7 with 3 hints gives the award entry with 7, then "Hints"
    // with 3.
    OrderedDictionary<std::uint32_t> entries;
    // Tests for presence, not for zero, so an award with id 0 is still listed.
    if (awardId) entries.emplace_back(std::string(RewardAward), *awardId);
    // Null rewards are allowed and leave just the award; with no award either, the formatter gets
    // an empty list.
    if (rewards)
        for (const auto& [type, amount] : *rewards) entries.emplace_back(std::string(Name(type)), amount);
    Claim(meta, segment, timeS, DictionaryExt::FormatToString(&entries), additions);
}
// For rewards whose keys the caller chose itself; they are formatted as given, without names from
// EventsRewardType and without an award entry.
void EventsCoreAnalytics::RewardClaim(const AnalyticsEventMeta& meta, std::uint32_t segment, std::uint32_t timeS,
                                      const OrderedDictionary<std::uint32_t>* rewards, Additions additions) {
    Claim(meta, segment, timeS, DictionaryExt::FormatToString(rewards), additions);
}

// Carries no segment, and neither does WidgetAction; a caller that wants one has to put it into
// the additions.
void EventsCoreAnalytics::WidgetShow(const AnalyticsEventMeta& meta, Additions additions) {
    Args args = Identity(meta);
    args.emplace_back("module_ver", Raw(meta.ModuleVersion));
    Send(Event::lo_widget, args, additions, "WidgetShow");
}
void EventsCoreAnalytics::WidgetAction(const AnalyticsEventMeta& meta, const Text& action, Additions additions) {
    Args args = Identity(meta);
    // An absent action stays absent here, whereas ScreenAction sends an empty text in that case.
    args.emplace_back("action", Raw(action));
    args.emplace_back("module_ver", Raw(meta.ModuleVersion));
    Send(Event::lo_widget_action, args, additions, "WidgetAction");
}
// The enum has a single name so far, "open"; other actions go through the Text overload.
void EventsCoreAnalytics::WidgetAction(const AnalyticsEventMeta& meta, WidgetActionType action, Additions additions) {
    WidgetAction(meta, T(Name(action)), additions);
}
// Says only that progress changed, and for which event and segment. Any amount or step has to come
// in through the additions.
void EventsCoreAnalytics::ProgressChanged(const AnalyticsEventMeta& meta, std::uint32_t segment, Additions additions) {
    Args args = Identity(meta);
    args.emplace_back("segment_id", Num(segment));
    args.emplace_back("module_ver", Raw(meta.ModuleVersion));
    Send(Event::lo_progress, args, additions, "ProgressChanged");
}

}  // namespace events_core
