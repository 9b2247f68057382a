/*
 * Turns postcard event data into calls on the framework's analytics. Most reports pack the event's
 * ids, type and version through Meta, while the banner and deeplink reports pass the same values
 * one by one. State changes funnel through StateChanged, and package failures through
 * PackageException into HandledException. Nothing is stored between calls, so each report depends
 * only on its arguments and the two constants of the class.
 */
#include "modules/events_postcard/Analytics/PostcardAnalytics.hpp"

#include <algorithm>

namespace events_postcard {

namespace {

using Core = events_core::EventsCoreAnalytics;

std::string Type() { return std::string(PostcardAnalytics::EventTypeName); }
std::string Version() { return std::string(PostcardAnalytics::ModuleVersion); }
// An event without an analytics id is reported with an empty one.
std::string Id(const PostcardEventMetaData& meta) { return meta.AnalyticsId.value_or(""); }
// A missing and an empty banner type both fall back to the standard banner, so the report doesn't
// carry an empty type.
std::string BannerType(const PostcardAnalytics::Text& type) {
    return type && !type->empty() ? *type : std::string(Core::StandardBanner);
}

}  // namespace

std::string_view PostcardAnalytics::LowerName(PackageKind kind) {
    switch (kind) {
        case PackageKind::Banner: return "banner";
        case PackageKind::Resources: return "resources";
        case PackageKind::Levels: return "levels";
        case PackageKind::Localization: return "localization";
    }
    // Reached only by a value outside the enum, such as a cast integer. The switch has no default,
    // which lets compilers warn when a new kind lacks a name.
    return "unknown";
}

// Each group collapses to one "all_" word when its four flags are set, otherwise it lists the
// flags that are. With conditions passed, banner and resources downloaded and only the banner
// valid, the result is "conditions_passed,banner_downloaded,res_downloaded,banner_valid".
std::string PostcardAnalytics::WaitingMessage(const PostcardEventMetaData& meta, const WaitingState& state) {
    // Both label tables are indexed like the flag arrays, so the three must keep the same package
    // order. Each label brings its own comma.
    static constexpr const char* Downloaded[] = {"banner_downloaded,", "res_downloaded,", "levels_downloaded,",
                                                 "loc_downloaded,"};
    static constexpr const char* Valid[] = {"banner_valid,", "res_valid,", "levels_valid,", "loc_valid,"};
    const auto all = [](const std::array<bool, 4>& flags) {
        return std::all_of(flags.begin(), flags.end(), [](bool flag) { return flag; });
    };
    std::string message;
    if (meta.HasFlag(PostcardEventFlags::ConditionsPassed)) message += "conditions_passed,";
    if (all(state.Downloaded)) message += "all_downloaded,";
    else
        for (std::size_t i = 0; i < 4; ++i)
            if (state.Downloaded[i]) message += Downloaded[i];
    if (all(state.Valid)) message += "all_valid,";
    else
        for (std::size_t i = 0; i < 4; ++i)
            if (state.Valid[i]) message += Valid[i];
    // Drops the comma after the last label. The check matters because pop_back on an empty string
    // is undefined.
    if (!message.empty()) message.pop_back();
    return message;
}

events_core::AnalyticsEventMeta PostcardAnalytics::Meta(const PostcardEventMetaData& meta) {
    return events_core::AnalyticsEventMeta(Id(meta), meta.EventId, Type(), Version());
}

void PostcardAnalytics::HandledException(const Text& source, const Text& subject, const Text& message, Reason reason) {
    Core::GameHandledException(EventTypeName, ModuleVersion, source, reason, subject, message);
}

void PostcardAnalytics::StateChanged(State state, const PostcardEventMetaData& meta, const Text& message) {
    Core::EventStateChanged(state, Meta(meta), meta.Segment, message);
}

void PostcardAnalytics::EventStart(const PostcardEventMetaData& meta) { Core::EventStart(Meta(meta), meta.Segment); }

void PostcardAnalytics::EventFinish(const PostcardEventMetaData& meta, bool isComplete, std::uint32_t openStage) {
    // An event that isn't complete is reported as ended by time. Stage index 0 goes out as 1.
    Core::EventFinish(Meta(meta), isComplete ? Core::EventFinishReason::win : Core::EventFinishReason::time,
                      meta.Segment, openStage + 1);
}

void PostcardAnalytics::OnBannerShown(const PostcardEventMetaData& meta, const Text& bannerType, bool allRegistered) {
    // Readiness comes from the caller: anything short of full registration is reported as loading.
    Core::ShowBanner(allRegistered ? Core::EventShowState::ready : Core::EventShowState::loading, Id(meta),
                     meta.EventId, Type(), meta.Segment, BannerType(bannerType), Version());
}

void PostcardAnalytics::OnBannerClick(const PostcardEventMetaData& meta, const Text& bannerType) {
    // A click is reported as "ready" whatever the state of the packages, and the state is passed
    // here as its name, not as the enum value.
    Core::ClickBanner(std::string(Core::Name(Core::EventShowState::ready)), Id(meta), meta.EventId, Type(),
                      meta.Segment, BannerType(bannerType), Version());
}

// The screen argument is unnamed because it isn't read: the name sent is fixed to "ge_screen",
// here and in OnScreenAction. A missing placement becomes an empty string.
void PostcardAnalytics::OnScreenShow(const PostcardEventMetaData& meta, ScreenType, const Text& placement) {
    Core::Screen(Meta(meta), std::string("ge_screen"), placement.value_or(""), meta.Segment);
}

void PostcardAnalytics::OnScreenAction(const PostcardEventMetaData& meta, ScreenType,
                                       events_core::EventsCoreAnalytics::ScreenActionType action) {
    Core::ScreenAction(Meta(meta), std::string("ge_screen"), std::string(Core::Name(action)), meta.Segment);
}

void PostcardAnalytics::RewardsClaim(const PostcardEventMetaData& meta, std::uint32_t nowLocal,
                                     std::optional<std::uint32_t> awardId,
                                     const std::vector<events_core::EventsReward>& rewards,
                                     std::optional<std::uint32_t> avatarId) {
    // Entries keep the order they are added in: the award, then reward types by first appearance,
    // then the avatar.
    events_core::OrderedDictionary<std::uint32_t> entries;
    if (awardId) entries.emplace_back(std::string(Core::RewardAward), *awardId);
    // One entry per reward type: two rewards of one type are added.
    for (const events_core::EventsReward& reward : rewards) {
        const std::string name(Core::Name(reward.RewardType));
        // A linear search by name merges repeats into the first entry: amounts 50 and 20 of one
        // type become a single entry of 70.
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == name; });
        if (it == entries.end()) entries.emplace_back(name, reward.Amount);
        else it->second += reward.Amount;
    }
    if (avatarId) entries.emplace_back(std::string(Core::RewardAvatar), *avatarId);
    if (entries.empty()) return;
    // Both times are unsigned, so a plain subtraction would wrap. Start 1000 and now 1090 give 90;
    // now 990 gives 0 instead of 4294967286.
    const std::uint32_t seconds = nowLocal > meta.StartDate ? nowLocal - meta.StartDate : 0;
    // `entries` is a local passed by pointer, valid only for the length of this call.
    Core::RewardClaim(Meta(meta), meta.Segment, seconds, &entries);
}

// `meta` may be null for a link that belongs to no event; the id is then empty and the event
// number 0, while type and version are still sent.
void PostcardAnalytics::Deeplink(const PostcardEventMetaData* meta, const Text& url, bool isOpen) {
    Core::Deeplink(meta ? Id(*meta) : std::string(), meta ? meta->EventId : 0, Type(), url, isOpen, Version());
}

void PostcardAnalytics::PackageInvalid(const PostcardEventMetaData& meta, PackageKind kind, std::uint32_t packageId,
                                       const Text& message) {
    // For the levels package 12 the subject is "package_levels_12".
    Core::ValidationError(Meta(meta), "package_" + std::string(LowerName(kind)) + "_" + std::to_string(packageId),
                          message);
}

void PostcardAnalytics::PackageException(const PostcardEventMetaData& meta, PackageKind kind, std::uint32_t packageId,
                                         const Text& message, Reason reason) {
    HandledException(
        "packages",
        "ev_" + std::to_string(meta.EventId) + "_" + std::string(LowerName(kind)) + "_" + std::to_string(packageId),
        message, reason);
}

void PostcardAnalytics::ActionSheetDataError(const PostcardEventMetaData& meta, std::uint32_t resourcesPackageId,
                                             const Text& message) {
    PackageException(meta, PackageKind::Resources, resourcesPackageId, message, Reason::no_data);
}

void PostcardAnalytics::WinScreenDataError(const PostcardEventMetaData& meta, std::uint32_t resourcesPackageId,
                                           const Text& message) {
    // Source, subject form and reason match ActionSheetDataError, so only `message` tells the two
    // reports apart.
    PackageException(meta, PackageKind::Resources, resourcesPackageId, message, Reason::no_data);
}

}  // namespace events_postcard
