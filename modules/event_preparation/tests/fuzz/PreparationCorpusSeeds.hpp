/*
 * Builds a fixed set of filled-in records and serializes each into a named seed. The small helpers
 * make levels, a segment and a balance, which are reused inside the larger containers, so nested
 * data is covered as well as each record alone. A seed is one selector byte followed by the
 * container, matching the fuzz target, which takes the first byte modulo 7 and reads the rest. The
 * selectors here and the switch there have to change together.
 */
#pragma once

// Valid containers of every kind the preparation fuzz target reads, each behind the byte that
// picks its container there, so mutations start from data that reads through to the checks.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modules/event_preparation/Data/EventPreparationRecords.hpp"
#include "modules/serializer/GeneratedCode.hpp"

namespace event_preparation::corpus {

using Seed = std::pair<std::string, std::vector<std::uint8_t>>;

// If serialization fails the partial bytes are dropped and the seed is the selector alone, which
// the target reads as an empty container. Selector 4, for example, sends the bytes after it to
// EventBalance.
template <class T>
Seed SeedOf(std::string name, std::uint8_t selector, const T& value) {
    std::vector<std::uint8_t> bytes;
    std::optional<base::Error> error;
    if (!serializer::GeneratedContainerV2<T>::SerializeContainerSafe(value, bytes, error)) bytes.clear();
    bytes.insert(bytes.begin(), selector);
    return {"valid-" + std::move(name), std::move(bytes)};
}

// Makes a level whose ids follow from its index. Index 1 with a reward hides item_1, shows item_2
// and glow and has icon_1; without a reward the shown items and the icon stay unset. The remainder
// keeps difficulty within 0 to 2, so index 3 gets 0 again.
inline LevelBalance SeedLevel(int index, bool reward) {
    LevelBalance level;
    level.levelId = "level_" + std::to_string(index);
    level.difficulty = static_cast<std::uint32_t>(index % 3);
    level.hideItemIds = std::vector<std::optional<std::string>>{"item_" + std::to_string(index)};
    if (reward) {
        level.showItemIds = std::vector<std::optional<std::string>>{"item_" + std::to_string(index + 1), "glow"};
        level.iconId = "icon_" + std::to_string(index);
    }
    level.showItemsVip = std::vector<VipItems>{{std::vector<std::optional<std::string>>{"vip_item"}, "vip_icon"}};
    return level;
}

// Levels with and without a reward alternate, so both shapes of a level occur in one segment.
inline SegmentBalance SeedSegment() {
    SegmentBalance segment;
    segment.balance =
        std::vector<LevelBalance>{SeedLevel(0, false), SeedLevel(1, true), SeedLevel(2, false), SeedLevel(3, true)};
    segment.startItemIds = std::vector<std::optional<std::string>>{"item_0", "item_1"};
    return segment;
}

inline EventBalance SeedBalance() {
    EventBalance balance;
    balance.segmentsBalance = std::vector<SegmentBalance>{SeedSegment(), SeedSegment()};
    balance.levelsMode = 1;
    balance.finishEventMode = 1;
    return balance;
}

inline std::vector<Seed> PreparationCorpusSeeds() {
    std::vector<Seed> seeds;

    EventsPersistantData events;
    events.isTutorialPopUpShown = true;
    events.cachedEvents = serializer::List<CachedEventPersistantData>{{1001, 2}, {1002, 4}};
    events.version = "2.2.0";
    events.additionalFlags = 3;
    seeds.push_back(SeedOf("events", 0, events));

    // The progress fields agree with each other and with SeedLevel's ids: level_1 is current at
    // index 1 and level_0, one behind, was the last awarded.
    EventPersistantData event;
    event.state = 2;
    event.startTime = 1'700'000'000;
    event.finishTime = 1'700'600'000;
    event.isBannerShown = true;
    event.currentLevelProgress = 0.5f;
    event.currentLevelId = "level_1";
    event.lastAwardedLevelId = "level_0";
    event.contentSegment = 1;
    event.currentLevelIndex = 1;
    event.lastAwardedLevelIndex = 0;
    event.additionalFlags = PreparationEventFlags::IsSegmentSet | PreparationEventFlags::NeedBadgeOnWidget;
    event.vipModeItemsIndices = serializer::List<std::uint32_t>{0, 2};
    seeds.push_back(SeedOf("event", 1, event));

    EventConfigData config;
    config.config.Meta.EventType = 101;
    config.config.Meta.EventId = 1001;
    config.config.Meta.UpdatedAtUnix = 1'700'000'000;
    config.config.Meta.AnalyticsId = "holiday_1001";
    config.config.Meta.DurationSec = 604'800;
    config.config.Meta.StartConditions = std::map<std::uint32_t, std::uint32_t>{{1, 5}};
    // One package is used in three places: the config's list, then the current and the update
    // lists of the packages seed.
    events_core::MasterConfigEventPackage package;
    package.PackageType = 3;
    package.PackageId = 7;
    package.UpdatedAtUnix = 1'700'000'000;
    package.SizeBytes = 2048;
    package.Url = "holiday/levels_7.bin";
    config.config.Packages = std::vector<events_core::MasterConfigEventPackage>{package};
    // This record is used twice: as bytes nested in the config, and as a seed of its own at the
    // end. If serializing it fails, the config goes without the nested part.
    PreparationEventSpecificConfig specific;
    specific.VipExtraTime = 3600;
    std::vector<std::uint8_t> specificBytes;
    std::optional<base::Error> error;
    if (serializer::GeneratedContainerV2<PreparationEventSpecificConfig>::SerializeContainerSafe(specific,
                                                                                                 specificBytes, error))
        config.config.SpecificConfigData = specificBytes;
    seeds.push_back(SeedOf("config", 2, config));

    EventPackagesPersistantData packages{};
    // The second entry repeats the 3 and 7 of the package above, with a time 100 seconds later.
    packages.packages = serializer::List<PackagePersistantData>{{1, 5, 1'700'000'000}, {3, 7, 1'700'000'100}};
    packages.balance = SeedBalance();
    packages.packagesCurrent = std::vector<events_core::MasterConfigEventPackage>{package};
    packages.packagesUpdate = serializer::List<events_core::MasterConfigEventPackage>{package};
    packages.flags = PreparationEventPackagesFlags::BannerLoaded | PreparationEventPackagesFlags::BalanceSet;
    packages.segmentBalance = SeedSegment();
    seeds.push_back(SeedOf("packages", 3, packages));

    seeds.push_back(SeedOf("balance", 4, SeedBalance()));
    seeds.push_back(SeedOf("segment", 5, SeedSegment()));
    // Selector 6 has no case of its own in the target and lands in the switch's default branch.
    seeds.push_back(SeedOf("specific-config", 6, specific));
    return seeds;
}

}  // namespace event_preparation::corpus
