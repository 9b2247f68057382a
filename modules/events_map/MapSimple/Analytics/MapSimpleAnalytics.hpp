#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/events_core/Core/Analytics/AnalyticsEventMeta.hpp"
#include "modules/events_core/Core/Analytics/EventsCoreAnalytics.hpp"
#include "modules/events_core/EventsCoreTypes.hpp"
#include "modules/events_map/MapSimple/Data/MapSimpleRecords.hpp"

namespace events_map {

// The map module's gate to the framework's analytics: every report carries the type "map" and
// the module version.
class MapSimpleAnalytics {
public:
    MapSimpleAnalytics() = delete;

    static constexpr std::string_view EventTypeName = "map";
    static constexpr std::string_view ModuleVersion = "1.2.2";
    using Reason = events_core::EventsCoreAnalytics::ExceptionReason;
    using Text = std::optional<std::string>;

    using State = events_core::EventsCoreAnalytics::EventState;

    // The four packages of a map event, in the order the reports list them.
    enum class PackageKind : std::uint8_t { Banner = 0, Resources = 1, Levels = 2, Localization = 3 };
    static std::string_view LowerName(PackageKind kind);

    // What an event has of its packages when it waits: each entry per package kind, in the
    // order of PackageKind.
    struct WaitingState {
        bool ConditionsPassed = false;
        std::array<bool, 4> Downloaded{};
        std::array<bool, 4> Valid{};
    };
    // "conditions_passed,all_downloaded,…" without the final comma; empty for an event with
    // nothing yet.
    static std::string WaitingMessage(const WaitingState& state);

    // The analytics identity of an event from its stored metadata; an absent id is empty.
    static events_core::AnalyticsEventMeta Meta(const MapSimpleEventMetaData& metaData);

    // "game_handled_exception" with module "map".
    static void HandledException(const Text& source, const Text& subject, const Text& message, Reason reason);
    // "lo_state" of a stored event; `message` only when given.
    static void StateChanged(State state, const MapSimpleEventMetaData& metaData, const Text& message = std::nullopt);
    static void StateRemoved(const MapSimpleEventMetaData& metaData) { StateChanged(State::disappeared, metaData); }
    static void StateWait(const MapSimpleEventMetaData& metaData, const WaitingState& state) {
        StateChanged(State::wait, metaData, WaitingMessage(state));
    }
    // "lo_deeplink": a link that matched no event is sent with an empty id and event 0.
    static void Deeplink(const MapSimpleEventMetaData* metaData, const Text& url, bool isOpen);
    // "lo_validation_error" with the subject "package_{kind}_{id}".
    static void PackageInvalid(const MapSimpleEventMetaData& metaData, PackageKind kind, std::uint32_t packageId,
                               const Text& message);
    // "game_handled_exception" from "packages" with the subject "ev_{event}_{kind}_{id}".
    static void PackageException(const MapSimpleEventMetaData& metaData, PackageKind kind, std::uint32_t packageId,
                                 const Text& message, Reason reason);
    // "lo_reward_claim" with the seconds since the event's start: "award" first when one is given,
    // then each reward type's total; rewards of one type are added into one entry. Nothing is sent
    // for an empty map.
    static void RewardsClaim(const MapSimpleEventMetaData& metaData, std::uint32_t nowUnix,
                             std::optional<std::uint32_t> awardId,
                             const std::vector<events_core::EventsReward>& rewards);
    // "game_handled_exception" of the resources package, reason no_data: a theme without the
    // action sheet's or the win screen's colours.
    static void ActionSheetDataError(const MapSimpleEventMetaData& metaData, std::uint32_t resourcesPackageId,
                                     const Text& message) {
        PackageException(metaData, PackageKind::Resources, resourcesPackageId, message, Reason::no_data);
    }
    static void WinScreenDataError(const MapSimpleEventMetaData& metaData, std::uint32_t resourcesPackageId,
                                   const Text& message) {
        PackageException(metaData, PackageKind::Resources, resourcesPackageId, message, Reason::no_data);
    }
    // "lo_screen" of the map screen ("ge_screen") with the placement that opened it.
    static void OnScreenShow(const MapSimpleEventMetaData& metaData, const Text& placement);
    // "lo_screen_action" on the map screen: "back", "tutorial" or "play".
    static void OnScreenAction(const MapSimpleEventMetaData& metaData, const std::string& action);
    // "lo_banner_click" of a shown banner.
    static void OnBannerClick(const MapSimpleEventMetaData& metaData, const Text& bannerType);
};

}  // namespace events_map
