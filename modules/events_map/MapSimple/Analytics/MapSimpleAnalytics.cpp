/*
 * Turns map event metadata and outcomes into calls to EventsCoreAnalytics. The methods are static
 * and keep no state, so they need no set order of calls. Screen, state, validation and reward
 * reports take the event's identity from Meta, while exceptions, deeplinks and banner clicks pass
 * their fields one by one. PackageException builds a subject and goes out through
 * HandledException.
 */
#include "modules/events_map/MapSimple/Analytics/MapSimpleAnalytics.hpp"

#include <algorithm>

namespace events_map {

namespace {

constexpr MapSimpleAnalytics::PackageKind Kinds[] = {
    MapSimpleAnalytics::PackageKind::Banner, MapSimpleAnalytics::PackageKind::Resources,
    MapSimpleAnalytics::PackageKind::Levels, MapSimpleAnalytics::PackageKind::Localization};

// A string_view does not convert to std::string implicitly, so the copy is spelled out here.
std::string Type() { return std::string(MapSimpleAnalytics::EventTypeName); }
std::string Version() { return std::string(MapSimpleAnalytics::ModuleVersion); }

}  // namespace

// The views point at string literals and stay valid after the return. PackageInvalid and
// PackageException build their subjects from these words, so changing one changes what is
// reported.
std::string_view MapSimpleAnalytics::LowerName(PackageKind kind) {
    switch (kind) {
        case PackageKind::Banner: return "banner";
        case PackageKind::Resources: return "resources";
        case PackageKind::Levels: return "levels";
        case PackageKind::Localization: return "localization";
    }
    // Reached only when a number outside 0 to 3 was cast to PackageKind.
    return "unknown";
}

// Each token brings its own comma and the last comma is cut at the end. With conditions passed,
// only the first two packages downloaded and none valid, the result is
// "conditions_passed,banner_downloaded,res_downloaded".
std::string MapSimpleAnalytics::WaitingMessage(const WaitingState& state) {
    // The tokens' order of the reports: banner, resources, levels, localization.
    static constexpr const char* Downloaded[] = {"banner_downloaded,", "res_downloaded,", "levels_downloaded,",
                                                 "loc_downloaded,"};
    // Both tables are indexed by PackageKind, so a new order there must be repeated here. The
    // short "res" and "loc" differ from the words of LowerName.
    static constexpr const char* Valid[] = {"banner_valid,", "res_valid,", "levels_valid,", "loc_valid,"};
    std::string message;
    if (state.ConditionsPassed) message += "conditions_passed,";
    const auto all = [](const std::array<bool, 4>& flags) {
        return std::all_of(flags.begin(), flags.end(), [](bool flag) { return flag; });
    };
    // Four set flags collapse into one token that replaces the four single ones.
    if (all(state.Downloaded)) message += "all_downloaded,";
    else
        for (std::size_t i = 0; i < 4; ++i)
            if (state.Downloaded[i]) message += Downloaded[i];
    if (all(state.Valid)) message += "all_valid,";
    else
        for (std::size_t i = 0; i < 4; ++i)
            if (state.Valid[i]) message += Valid[i];
    // pop_back on an empty string is undefined, hence the check.
    if (!message.empty()) message.pop_back();
    return message;
}

events_core::AnalyticsEventMeta MapSimpleAnalytics::Meta(const MapSimpleEventMetaData& metaData) {
    return events_core::AnalyticsEventMeta(metaData.AnalyticsId.value_or(""), metaData.EventId, Type(), Version());
}

void MapSimpleAnalytics::HandledException(const Text& source, const Text& subject, const Text& message, Reason reason) {
    // The core call takes the reason between source and subject, an order unlike this method's
    // own.
    events_core::EventsCoreAnalytics::GameHandledException(EventTypeName, ModuleVersion, source, reason, subject,
                                                           message);
}

void MapSimpleAnalytics::StateChanged(State state, const MapSimpleEventMetaData& metaData, const Text& message) {
    events_core::EventsCoreAnalytics::EventStateChanged(state, Meta(metaData), metaData.Segment, message);
}

void MapSimpleAnalytics::Deeplink(const MapSimpleEventMetaData* metaData, const Text& url, bool isOpen) {
    events_core::EventsCoreAnalytics::Deeplink(metaData ? metaData->AnalyticsId.value_or("") : std::string(),
                                               metaData ? metaData->EventId : 0, Type(), url, isOpen, Version());
}

void MapSimpleAnalytics::PackageInvalid(const MapSimpleEventMetaData& metaData, PackageKind kind,
                                        std::uint32_t packageId, const Text& message) {
    // Levels with package id 42 gives the subject "package_levels_42".
    events_core::EventsCoreAnalytics::ValidationError(
        Meta(metaData), "package_" + std::string(LowerName(kind)) + "_" + std::to_string(packageId), message);
}

void MapSimpleAnalytics::PackageException(const MapSimpleEventMetaData& metaData, PackageKind kind,
                                          std::uint32_t packageId, const Text& message, Reason reason) {
    // HandledException gets no Meta, so the event id has to travel inside the subject: event 7,
    // Banner and package 42 give "ev_7_banner_42".
    HandledException(
        "packages",
        "ev_" + std::to_string(metaData.EventId) + "_" + std::string(LowerName(kind)) + "_" + std::to_string(packageId),
        message, reason);
}

void MapSimpleAnalytics::RewardsClaim(const MapSimpleEventMetaData& metaData, std::uint32_t nowUnix,
                                      std::optional<std::uint32_t> awardId,
                                      const std::vector<events_core::EventsReward>& rewards) {
    // Keyed by type: two rewards of one type are added, never two entries of one key.
    events_core::EventsCoreAnalytics::Rewards totals;
    // Totals keep the order in which types first appear: (1, 50), (2, 3), (1, 20) become (1, 70),
    // (2, 3). A reward of amount 0 still creates an entry.
    for (const events_core::EventsReward& reward : rewards) {
        auto it = std::find_if(totals.begin(), totals.end(),
                               [&](const auto& entry) { return entry.first == reward.RewardType; });
        if (it == totals.end()) totals.emplace_back(reward.RewardType, reward.Amount);
        else it->second += reward.Amount;
    }
    // An award alone is enough to send the report, and an award id of 0 counts as given because
    // only presence is tested.
    if (!awardId && totals.empty()) return;
    // The subtraction is unsigned and would wrap for a clock before the start. Start 1000 and now
    // 1600 give 600, while now 900 gives 0.
    const std::uint32_t seconds = nowUnix > metaData.StartDate ? nowUnix - metaData.StartDate : 0;
    events_core::EventsCoreAnalytics::RewardClaim(Meta(metaData), metaData.Segment, seconds, awardId, &totals);
}

}  // namespace events_map

namespace events_map {

void MapSimpleAnalytics::OnBannerClick(const MapSimpleEventMetaData& metaData, const Text& bannerType) {
    using Core = events_core::EventsCoreAnalytics;
    // The state is fixed to ready here, without a look at the packages. An absent or empty banner
    // type falls back to StandardBanner.
    Core::ClickBanner(std::string(Core::Name(Core::EventShowState::ready)), metaData.AnalyticsId.value_or(""),
                      metaData.EventId, std::string(EventTypeName), metaData.Segment,
                      bannerType && !bannerType->empty() ? *bannerType : std::string(Core::StandardBanner),
                      std::string(ModuleVersion));
}

void MapSimpleAnalytics::OnScreenShow(const MapSimpleEventMetaData& metaData, const Text& placement) {
    // An absent placement is sent as an empty string. The screen name must stay equal to the one
    // in OnScreenAction for both reports to name the same screen.
    events_core::EventsCoreAnalytics::Screen(Meta(metaData), std::string("ge_screen"), placement.value_or(""),
                                             metaData.Segment);
}

void MapSimpleAnalytics::OnScreenAction(const MapSimpleEventMetaData& metaData, const std::string& action) {
    events_core::EventsCoreAnalytics::ScreenAction(Meta(metaData), std::string("ge_screen"), action, metaData.Segment);
}

}  // namespace events_map
