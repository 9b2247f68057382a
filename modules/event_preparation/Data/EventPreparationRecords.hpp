/*
 * Defines the plain records that the data controllers load, change and save, with the state and
 * flag values kept inside them. A record describes itself through SerializerSchema, which ties
 * numbered fields to members; those that are the root of a container also carry
 * SerializerContainer. Nested records have only the schema and are stored inside a root record.
 * Member defaults matter, because a controller that finds no readable record starts from them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Result.hpp"
#include "modules/event_preparation/Balance/EventPreparationBalance.hpp"
#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/serializer/Schema.hpp"
#include "modules/serializer/ZellSerializer.hpp"

// The preparation event's stored and received records, field by field as they are on disk. The
// payload type of each stored container is its root class id.
namespace event_preparation {

// Stored as a byte in EventPersistantData and CachedEventPersistantData, so renumbering a value
// changes the meaning of records already on disk. New has to stay 0, the default of both state
// fields.
enum class PreparationEventState : std::uint8_t {
    New = 0,
    Wait = 1,
    Active = 2,
    Completed = 3,
    Finished = 4,
    Disappeared = 5,
    DisappearedFromConfig = 6
};

namespace PreparationEventPackagesFlags {
// One bit each, combined in EventPackagesPersistantData::flags. BannerLoaded with BalanceSet is
// stored as 0x1 | 0x4 = 0x5, and switching BannerLoaded off leaves 0x4.
inline constexpr std::uint64_t BannerLoaded = 0x1;
inline constexpr std::uint64_t ResourcesLoaded = 0x2;
inline constexpr std::uint64_t BalanceSet = 0x4;
inline constexpr std::uint64_t NeedUpdateBalance = 0x8;
inline constexpr std::uint64_t NeedCustomActionSheet = 0x10;
}  // namespace PreparationEventPackagesFlags

namespace PreparationEventFlags {
inline constexpr std::uint64_t NeedWidgetAnimation = 0x1;
inline constexpr std::uint64_t IsWidgetCompleted = 0x2;
inline constexpr std::uint64_t NeedBadgeOnWidget = 0x4;
inline constexpr std::uint64_t IsWin = 0x8;
inline constexpr std::uint64_t IsBannerHidden = 0x10;
// The values jump from 0x10 to 0x400. Bits 0x20 to 0x200 have no name here, but they survive a
// change of another flag, since SetFlag in EventDataController touches only the bit it is given.
inline constexpr std::uint64_t IsWidgetShown = 0x400;
inline constexpr std::uint64_t IsSegmentSet = 0x800;
inline constexpr std::uint64_t IsAvatarPromotionPopupShown = 0x1000;
inline constexpr std::uint64_t IsAvatarRewardPopupShown = 0x2000;
}  // namespace PreparationEventFlags

// One entry of EventsPersistantData::cachedEvents. It has no SerializerContainer, so it is written
// as part of that record and not as a file of its own.
struct CachedEventPersistantData {
    std::uint32_t eventId = 0;
    std::uint8_t state = 0;

    static constexpr auto SerializerSchema() {
        using T = CachedEventPersistantData;
        return serializer::Class("CachedEventPersistantData", 4, serializer::Field<1>(&T::eventId),
                                 serializer::Field<2>(&T::state));
    }
};

struct EventsPersistantData {
    bool isTutorialPopUpShown = false;
    // Starts as an engaged, empty list, while version starts disengaged, which is how "nothing
    // stored yet" is told from a stored value.
    std::optional<serializer::List<CachedEventPersistantData>> cachedEvents =
        serializer::List<CachedEventPersistantData>{};
    bool isPlayButtonPressed = false;
    std::optional<std::string> version;
    std::uint64_t additionalFlags = 0;

    // The first number repeats the class id passed to serializer::Class below; the two have to
    // change together. The same holds for the other root records.
    static constexpr serializer::ContainerAttribute SerializerContainer{2, 1};
    // The field number, not the member name, links a stored value to its member. Giving a used
    // number to another member would make old records load into the wrong place.
    static constexpr auto SerializerSchema() {
        using T = EventsPersistantData;
        return serializer::Class("EventsPersistantData", 2, serializer::Field<1>(&T::isTutorialPopUpShown),
                                 serializer::Field<2>(&T::cachedEvents), serializer::Field<3>(&T::isPlayButtonPressed),
                                 serializer::Field<4>(&T::version), serializer::Field<5>(&T::additionalFlags));
    }
};

struct EventPersistantData {
    // A PreparationEventState as its raw byte; EventDataController::State casts it back.
    std::uint8_t state = 0;
    std::uint32_t startTime = 0;
    // Unix seconds, like startTime. PreparationEvent computes it as start plus duration, capped at
    // UINT32_MAX.
    std::uint32_t finishTime = 0;
    bool isBannerShown = false;
    float currentLevelProgress = 0;
    // The id is kept beside the index, and both are set together by SetCurrentLevel. Readers take
    // a missing id as an empty string.
    std::optional<std::string> currentLevelId = std::string();
    std::optional<std::string> lastAwardedLevelId = std::string();
    std::uint32_t contentSegment = 0;
    std::uint32_t onboardingValue = 0;
    bool needSkipFinishPopup = false;
    bool isEventScreenShown = false;
    // -1 until resolved against the segment's level list.
    std::int32_t currentLevelIndex = -1;
    // Follows the same -1 convention as currentLevelIndex, since 0 is a valid position in the
    // level list.
    std::int32_t lastAwardedLevelIndex = -1;
    // Bits of PreparationEventFlags.
    std::uint64_t additionalFlags = 0;
    std::optional<serializer::List<std::uint32_t>> vipModeItemsIndices = serializer::List<std::uint32_t>{};

    static constexpr serializer::ContainerAttribute SerializerContainer{3, 1};
    static constexpr auto SerializerSchema() {
        using T = EventPersistantData;
        return serializer::Class(
            "EventPersistantData", 3, serializer::Field<1>(&T::state), serializer::Field<2>(&T::startTime),
            serializer::Field<3>(&T::finishTime), serializer::Field<4>(&T::isBannerShown),
            serializer::Field<5>(&T::currentLevelProgress), serializer::Field<6>(&T::currentLevelId),
            serializer::Field<7>(&T::lastAwardedLevelId), serializer::Field<8>(&T::contentSegment),
            serializer::Field<9>(&T::onboardingValue), serializer::Field<10>(&T::needSkipFinishPopup),
            serializer::Field<11>(&T::isEventScreenShown), serializer::Field<12>(&T::currentLevelIndex),
            serializer::Field<13>(&T::lastAwardedLevelIndex), serializer::Field<14>(&T::additionalFlags),
            serializer::Field<15>(&T::vipModeItemsIndices));
    }
};

struct EventConfigData {
    events_core::MasterConfigEvent config;

    static constexpr serializer::ContainerAttribute SerializerContainer{1, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("EventConfigData", 1, serializer::Field<1>(&EventConfigData::config));
    }
};

struct PackagePersistantData {
    std::uint32_t packageType = 0;
    std::uint32_t packageId = 0;
    std::uint32_t updatedAtUnix = 0;

    // Converts to the type the package selection works with. Only these three values are carried
    // over; whatever else the result holds keeps its default.
    events_core::MasterConfigEventPackage MasterConfigEventPackage() const {
        events_core::MasterConfigEventPackage package;
        package.PackageType = packageType;
        package.PackageId = packageId;
        package.UpdatedAtUnix = updatedAtUnix;
        return package;
    }

    static constexpr auto SerializerSchema() {
        using T = PackagePersistantData;
        return serializer::Class("PackagePersistantData", 6, serializer::Field<1>(&T::packageType),
                                 serializer::Field<2>(&T::packageId), serializer::Field<3>(&T::updatedAtUnix));
    }
};

struct EventPackagesPersistantData {
    std::optional<serializer::List<PackagePersistantData>> packages = serializer::List<PackagePersistantData>{};
    EventBalance balance;
    // The versions in use now, as chosen when PreparationEvent is built. The newer ones that wait
    // are in packagesUpdate.
    std::optional<std::vector<events_core::MasterConfigEventPackage>> packagesCurrent =
        std::vector<events_core::MasterConfigEventPackage>{};
    std::optional<serializer::List<events_core::MasterConfigEventPackage>> packagesUpdate =
        serializer::List<events_core::MasterConfigEventPackage>{};
    // Bits of PreparationEventPackagesFlags, not of PreparationEventFlags; the two sets reuse the
    // same low values, so 0x1 means something different in each record.
    std::uint64_t flags = 0;
    SegmentBalance segmentBalance;

    static constexpr serializer::ContainerAttribute SerializerContainer{5, 1};
    static constexpr auto SerializerSchema() {
        using T = EventPackagesPersistantData;
        return serializer::Class("EventPackagesPersistantData", 5, serializer::Field<1>(&T::packages),
                                 serializer::Field<2>(&T::balance), serializer::Field<3>(&T::packagesCurrent),
                                 serializer::Field<4>(&T::packagesUpdate), serializer::Field<5>(&T::flags),
                                 serializer::Field<6>(&T::segmentBalance));
    }
};

// The event type's own part of an event's configuration (a version-1 container).
struct PreparationEventSpecificConfig {
    std::uint32_t VipExtraTime = 0;

    // Accepts any content, including a VipExtraTime of 0, and clears an error left in the argument
    // by an earlier check.
    bool IsValid(std::optional<std::string>& error) const {
        error.reset();
        return true;
    }

    static constexpr serializer::ContainerAttribute SerializerContainer{20, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("PreparationEventSpecificConfig", 20,
                                 serializer::Field<1>(&PreparationEventSpecificConfig::VipExtraTime));
    }
};

// The specific configuration of an event: true with none when the container does not describe
// class 20; false with the failure (also sent as the serializer's report) when it does not read.
[[nodiscard]] bool DeserializePreparationEventSpecificConfig(std::span<const std::uint8_t> bytes,
                                                             std::optional<PreparationEventSpecificConfig>& config,
                                                             std::optional<base::Error>& error);

}  // namespace event_preparation
