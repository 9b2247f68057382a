/*
 * Turns the preparation event's moments into calls on the shared events analytics, adding the
 * fixed event type and module version where the event's meta does not supply them. State changes
 * first pass through StateReportOf, which picks the reported word and message or decides that
 * nothing is sent. Exceptions come in three forms that all end in the one taking a text source.
 * The methods keep no state, so they can be called in any order.
 */
#include "modules/event_preparation/Analytics/EventPreparationAnalytics.hpp"

namespace event_preparation {

namespace {

using Core = events_core::EventsCoreAnalytics;

// Lists what is not yet downloaded, separated by commas; empty when all is there. With only the
// banner downloaded the result is download_packs,download_levels.
std::string MissingDownloads(const std::array<bool, 3>& downloaded) {
    // The words follow the order of StateInfo::Downloaded: banner, resources, levels. The loop
    // runs over the flags, so a fourth flag would need a fourth word here or it would read past
    // this array.
    static constexpr const char* Words[] = {"download_banner", "download_packs", "download_levels"};
    std::string message;
    for (std::size_t i = 0; i < downloaded.size(); ++i)
        if (!downloaded[i]) message += std::string(message.empty() ? "" : ",") + Words[i];
    return message;
}

}  // namespace

// The names point to string literals, so the returned view stays valid for the whole run.
std::string_view EventPreparationAnalytics::MemberName(PreparationEventState state) {
    switch (state) {
        case PreparationEventState::New: return "New";
        case PreparationEventState::Wait: return "Wait";
        case PreparationEventState::Active: return "Active";
        case PreparationEventState::Completed: return "Completed";
        case PreparationEventState::Finished: return "Finished";
        case PreparationEventState::Disappeared: return "Disappeared";
        case PreparationEventState::DisappearedFromConfig: return "DisappearedFromConfig";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new state lacks its name.
    return "Unknown";
}

// These names become part of the source text of exception reports, so changing one changes what is
// sent.
std::string_view EventPreparationAnalytics::MemberName(events_core::EventPackageType type) {
    switch (type) {
        case events_core::EventPackageType::Banner: return "Banner";
        case events_core::EventPackageType::Resources: return "Resources";
        case events_core::EventPackageType::Localization: return "Localization";
        case events_core::EventPackageType::Levels: return "Levels";
    }
    return "Unknown";
}

// The reported word is not always the state's own name: an active event that still lacks downloads
// goes out as wait, and one that disappeared by itself at its time goes out as finished. An empty
// optional means that no event is sent.
std::optional<EventPreparationAnalytics::StateReport> EventPreparationAnalytics::StateReportOf(const StateInfo& info) {
    switch (info.State) {
        case PreparationEventState::New: return StateReport{"new", ""};
        case PreparationEventState::Wait: {
            std::string missing = MissingDownloads(info.Downloaded);
            // Waiting always names wait_condition first, then any missing downloads. With only the
            // levels missing the message is wait_condition,download_levels.
            return StateReport{"wait", "wait_condition" + (missing.empty() ? "" : "," + missing)};
        }
        case PreparationEventState::Active: {
            // Checked before the downloads, so a skipped active event sends nothing even when some
            // are missing.
            if (info.IsSkipped) return std::nullopt;
            std::string missing = MissingDownloads(info.Downloaded);
            if (missing.empty()) return StateReport{"active", ""};
            // No wait_condition here, which sets this apart from the Wait state: only downloads
            // hold the event back. A missing banner gives wait with download_banner.
            return StateReport{"wait", missing};
        }
        case PreparationEventState::Completed: return StateReport{"completed", ""};
        case PreparationEventState::Finished: return StateReport{"finished", info.IsSkipped ? "skipped" : ""};
        case PreparationEventState::Disappeared:
            // Without the automatic finish, a disappearance is silent. With it, the report is the
            // same as for Finished, including the skipped message.
            if (!info.IsDisappearedByAutoFinishByTime) return std::nullopt;
            return StateReport{"finished", info.IsSkipped ? "skipped" : ""};
        case PreparationEventState::DisappearedFromConfig: return StateReport{"disappeared", ""};
    }
    return std::nullopt;
}

events_core::AnalyticsEventMeta EventPreparationAnalytics::Meta(const Text& analyticsId, std::uint32_t eventId) {
    // A missing analytics id becomes an empty one, so the meta can be built for events without an
    // id.
    return events_core::AnalyticsEventMeta(analyticsId.value_or(""), eventId, std::string(EventTypeName),
                                           std::string(ModuleVersion));
}

void EventPreparationAnalytics::GameHandledException(const events_core::MasterConfigEventPackage& package,
                                                     Reason reason, const Text& subject, const Text& message) {
    // Type and id are both written as numbers: type 3 with id 12 gives package_3_12. The string
    // converts to Text, which selects the overload below rather than calling this one again.
    GameHandledException("package_" + std::to_string(package.PackageType) + "_" + std::to_string(package.PackageId),
                         reason, subject, message);
}

void EventPreparationAnalytics::GameHandledException(const Text& source, Reason reason, const Text& subject,
                                                     const Text& message) {
    // The shared end of all three overloads, where the event type and module version are added.
    Core::GameHandledException(EventTypeName, ModuleVersion, source, reason, subject, message);
}

void EventPreparationAnalytics::GameHandledException(events_core::EventPackageType packageType, Reason reason,
                                                     const Text& subject, const Text& message) {
    // Uses the type's name instead of its number and has no id, as in package_Banner, so the two
    // kinds of package source stay distinct.
    GameHandledException("package_" + std::string(MemberName(packageType)), reason, subject, message);
}

void EventPreparationAnalytics::EventStateChanged(const events_core::AnalyticsEventMeta& meta, std::uint32_t segment,
                                                  const StateInfo& info) {
    const std::optional<StateReport> report = StateReportOf(info);
    // Leaving here is the normal outcome for skipped active events and silent disappearances, not
    // an error.
    if (!report) return;
    Core::EventStateChanged(report->State, meta, segment, report->Message);
}

void EventPreparationAnalytics::OnBannerClick(const events_core::AnalyticsEventMeta& meta, std::uint32_t segment,
                                              const Text& bannerType) {
    // A missing and an empty banner type both count as the standard banner, so the type sent is
    // empty only if that constant is.
    const std::string type = bannerType && !bannerType->empty() ? *bannerType : std::string(Core::StandardBanner);
    Core::ClickBanner(std::string(Core::Name(Core::EventShowState::ready)), meta.AnalyticsId, meta.EventId,
                      meta.EventTypeName, segment, type, meta.ModuleVersion);
}

void EventPreparationAnalytics::Deeplink(const events_core::AnalyticsEventMeta* meta, const Text& url,
                                         bool isAccepted) {
    Core::Deeplink(meta ? meta->AnalyticsId : Text(std::string()), meta ? meta->EventId : 0, std::string(EventTypeName),
                   url, isAccepted, std::string(ModuleVersion));
}

void EventPreparationAnalytics::StageFinish(const events_core::AnalyticsEventMeta& meta, std::uint32_t segment,
                                            std::uint32_t stage, std::int32_t levelNumber, std::uint32_t timeS) {
    // The level number travels as an extra argument next to the stage. Note the order of this
    // method's last two parameters: level number, then time; both are integers, so swapping them
    // would still compile.
    const wrappers::AnalyticsArgs additions{{"level_num", std::int64_t{levelNumber}}};
    Core::StageFinish(meta, segment, stage, timeS, &additions);
}

void EventPreparationAnalytics::WidgetShow(const events_core::AnalyticsEventMeta& meta, std::int32_t progress,
                                           std::string_view state) {
    // The extra arguments live on the stack and are passed by address, so they are valid only
    // until the call returns.
    const wrappers::AnalyticsArgs additions{{"progress", std::int64_t{progress}}, {"state", std::string(state)}};
    Core::WidgetShow(meta, &additions);
}

void EventPreparationAnalytics::WidgetAction(const events_core::AnalyticsEventMeta& meta, std::int32_t progress) {
    const wrappers::AnalyticsArgs additions{{"progress", std::int64_t{progress}}};
    // This action and the one below go through the same Core call and differ by the action text
    // and the extras: to_event carries the progress, play carries a type.
    Core::WidgetAction(meta, std::string("to_event"), &additions);
}

void EventPreparationAnalytics::PromoWidgetAction(const events_core::AnalyticsEventMeta& meta) {
    const wrappers::AnalyticsArgs additions{{"type", std::string("g_event_winscreen")}};
    Core::WidgetAction(meta, std::string("play"), &additions);
}

}  // namespace event_preparation
