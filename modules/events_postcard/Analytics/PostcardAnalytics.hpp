/*
 * Declares the static reporting calls for a postcard event's life: its states, start and finish,
 * banner, screens, reward claims, deeplinks and package errors. Callers pass the event's metadata
 * each time, and the short State helpers defined here only choose the state to hand to
 * StateChanged. Waiting is the one state helper that builds a message, from the download and
 * validity flags of the four packages.
 */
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
#include "modules/events_postcard/Data/PostcardRecords.hpp"

namespace events_postcard {

// The postcard module's gate to the framework's analytics: every report carries the type
// "postcard" and the module version.
class PostcardAnalytics {
public:
    // Only static members, so no object can be made.
    PostcardAnalytics() = delete;

    // Sent with the reports as the event type; changing it changes what they are filed under.
    static constexpr std::string_view EventTypeName = "postcard";
    static constexpr std::string_view ModuleVersion = "1.2.0";
    using Reason = events_core::EventsCoreAnalytics::ExceptionReason;
    using State = events_core::EventsCoreAnalytics::EventState;
    using Text = std::optional<std::string>;

    // Has a single value, and the screen reports take it without reading it.
    enum class ScreenType : std::uint8_t { ge_screen = 0 };
    // The four packages of a postcard event, in the order the reports list them.
    enum class PackageKind : std::uint8_t { Banner = 0, Resources = 1, Levels = 2, Localization = 3 };
    // The lowercase word used for a package in error subjects; a value outside the enum gives
    // "unknown".
    static std::string_view LowerName(PackageKind kind);

    // Flags for the waiting message, indexed by the numeric value of PackageKind, so Downloaded[2]
    // is the levels package. A new state starts with all of them false.
    struct WaitingState {
        std::array<bool, 4> Downloaded{};
        std::array<bool, 4> Valid{};
    };
    // "conditions_passed,all_downloaded,…" without the final comma; empty with nothing ready.
    static std::string WaitingMessage(const PostcardEventMetaData& meta, const WaitingState& state);

    // Bundles analytics id, event number, type and version, the identity most reports share.
    static events_core::AnalyticsEventMeta Meta(const PostcardEventMetaData& meta);

    // Takes no event metadata, so a caller that wants the event known must put it in `subject`, as
    // PackageException does.
    static void HandledException(const Text& source, const Text& subject, const Text& message, Reason reason);
    static void StateChanged(State state, const PostcardEventMetaData& meta, const Text& message = std::nullopt);
    // The enumerator ends in an underscore because `new` is a C++ keyword.
    static void StateNew(const PostcardEventMetaData& meta) { StateChanged(State::new_, meta); }
    static void StateWait(const PostcardEventMetaData& meta, const WaitingState& state) {
        // With nothing ready the message is present but empty, unlike the other helpers, which
        // pass no message at all.
        StateChanged(State::wait, meta, WaitingMessage(meta, state));
    }
    static void StateActive(const PostcardEventMetaData& meta) { StateChanged(State::active, meta); }
    static void StateTimeout(const PostcardEventMetaData& meta) { StateChanged(State::time_out, meta); }
    static void StateCompleted(const PostcardEventMetaData& meta) { StateChanged(State::completed, meta); }
    static void StateTerminated(const PostcardEventMetaData& meta) { StateChanged(State::terminated, meta); }
    // Removal is reported under the state named `disappeared`.
    static void StateRemoved(const PostcardEventMetaData& meta) { StateChanged(State::disappeared, meta); }
    static void EventStart(const PostcardEventMetaData& meta);
    // `openStage` counted from 0; reported counted from 1.
    static void EventFinish(const PostcardEventMetaData& meta, bool isComplete, std::uint32_t openStage);
    // `allRegistered`: all four packages registered ("ready"), else "loading".
    static void OnBannerShown(const PostcardEventMetaData& meta, const Text& bannerType, bool allRegistered);
    // Takes no registration flag, unlike OnBannerShown: a click is reported as ready in every
    // case.
    static void OnBannerClick(const PostcardEventMetaData& meta, const Text& bannerType);
    static void OnScreenShow(const PostcardEventMetaData& meta, ScreenType screen, const Text& placement);
    static void OnScreenAction(const PostcardEventMetaData& meta, ScreenType screen,
                               events_core::EventsCoreAnalytics::ScreenActionType action);
    // Nothing is sent when there is no award, reward or avatar. "time_1s" is 0 when the clock went
    // back past the start.
    static void RewardsClaim(const PostcardEventMetaData& meta, std::uint32_t nowLocal,
                             std::optional<std::uint32_t> awardId,
                             const std::vector<events_core::EventsReward>& rewards,
                             std::optional<std::uint32_t> avatarId);
    // The metadata is a pointer because it may be null, for a link without an event.
    static void Deeplink(const PostcardEventMetaData* meta, const Text& url, bool isOpen);
    // For a package that fails its checks; it goes out as a validation error, while
    // PackageException goes out as a handled exception with a reason.
    static void PackageInvalid(const PostcardEventMetaData& meta, PackageKind kind, std::uint32_t packageId,
                               const Text& message);
    static void PackageException(const PostcardEventMetaData& meta, PackageKind kind, std::uint32_t packageId,
                                 const Text& message, Reason reason);
    // This and WinScreenDataError are reported as exceptions of the resources package with the
    // reason `no_data`.
    static void ActionSheetDataError(const PostcardEventMetaData& meta, std::uint32_t resourcesPackageId,
                                     const Text& message);
    static void WinScreenDataError(const PostcardEventMetaData& meta, std::uint32_t resourcesPackageId,
                                   const Text& message);
};

}  // namespace events_postcard
