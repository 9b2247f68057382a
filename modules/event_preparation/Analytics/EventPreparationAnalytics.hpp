#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "modules/event_preparation/Data/EventPreparationRecords.hpp"
#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"

namespace event_preparation {

// The preparation event's moments as analytics events, all sent through the framework's
// analytics with the type "holiday" and the module version.
class EventPreparationAnalytics {
public:
    EventPreparationAnalytics() = delete;

    static constexpr std::string_view EventTypeName = "holiday";
    static constexpr std::string_view ModuleVersion = "2.2.0";
    using Reason = events_core::EventsCoreAnalytics::ExceptionReason;
    using Text = std::optional<std::string>;

    // What the state report needs to know of an event.
    struct StateInfo {
        PreparationEventState State = PreparationEventState::New;
        bool IsSkipped = false;
        // Banner, Resources, Levels.
        std::array<bool, 3> Downloaded{};
        // Ended at its finish time with the auto-hide time passed too.
        bool IsDisappearedByAutoFinishByTime = false;
    };
    struct StateReport {
        std::string State;
        std::string Message;
    };
    // The "lo_state" an event in this state sends; none when it sends nothing.
    static std::optional<StateReport> StateReportOf(const StateInfo& info);

    static events_core::AnalyticsEventMeta Meta(const Text& analyticsId, std::uint32_t eventId);

    static void GameHandledException(const events_core::MasterConfigEventPackage& package, Reason reason,
                                     const Text& subject, const Text& message);
    static void GameHandledException(const Text& source, Reason reason, const Text& subject, const Text& message);
    static void GameHandledException(events_core::EventPackageType packageType, Reason reason, const Text& subject,
                                     const Text& message);

    // "lo_state" when the state is reported at all.
    static void EventStateChanged(const events_core::AnalyticsEventMeta& meta, std::uint32_t segment,
                                  const StateInfo& info);
    static void OnBannerClick(const events_core::AnalyticsEventMeta& meta, std::uint32_t segment,
                              const Text& bannerType);
    // A link that matched no event goes with an empty id and event 0.
    static void Deeplink(const events_core::AnalyticsEventMeta* meta, const Text& url, bool isAccepted);
    static void StageFinish(const events_core::AnalyticsEventMeta& meta, std::uint32_t segment, std::uint32_t stage,
                            std::int32_t levelNumber, std::uint32_t timeS);
    // `state` is the state's member name as it is ("Active").
    static void WidgetShow(const events_core::AnalyticsEventMeta& meta, std::int32_t progress, std::string_view state);
    static void WidgetAction(const events_core::AnalyticsEventMeta& meta, std::int32_t progress);
    static void PromoWidgetAction(const events_core::AnalyticsEventMeta& meta);

    static std::string_view MemberName(PreparationEventState state);
    static std::string_view MemberName(events_core::EventPackageType type);
};

}  // namespace event_preparation
