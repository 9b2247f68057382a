/*
 * Defines the map event's stored records and the serializer schema of each. Meta entries sit in
 * the current and pre-removed lists of the common record or in the list of the finish record,
 * while a separate record per event holds its onboarding and level progress. States and reasons
 * are stored as plain bytes and flags as bits of a 64-bit word, so the numbers given here are part
 * of the saved data.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/serializer/Schema.hpp"
#include "modules/serializer/ZellSerializer.hpp"

// The map event's stored records, field by field as they are on disk.
namespace events_map {

// Saved as its number, so renumbering would change the meaning of records already on disk.
enum class MapSimpleGeneralState : std::uint8_t { Idle = 0, Active = 1, Finished = 2 };
enum class MapSimpleFinishReason : std::uint8_t { None = 0, Timeout = 1, Complete = 2 };

namespace MapSimpleCommonFlags {
// This set is apart from MapSimpleEventFlags: it shares the value 1 with ConditionsPassed, so a
// mask must go with the word it was made for.
inline constexpr std::uint64_t TutorialShown = 1;
}

namespace MapSimpleEventFlags {
// Each constant is a single bit, so they combine with OR: ConditionsPassed and SegmentSelected
// together are 5. A bit already in saved records cannot be given another meaning.
inline constexpr std::uint64_t ConditionsPassed = 1;
inline constexpr std::uint64_t RemovedFromConfig = 2;
inline constexpr std::uint64_t SegmentSelected = 4;
inline constexpr std::uint64_t Terminated = 8;
inline constexpr std::uint64_t LastChangeUsed = 16;
inline constexpr std::uint64_t AppearedFromSync = 32;
inline constexpr std::uint64_t ConditionsPassedFromSync = 64;
inline constexpr std::uint64_t BannerShown = 1024;
inline constexpr std::uint64_t BannerShownWithReadyResources = 2048;
inline constexpr std::uint64_t BannerShownAfterFinish = 4096;
inline constexpr std::uint64_t BannerDisappearShown = 8192;
inline constexpr std::uint64_t ScreenShown = 1048576;
inline constexpr std::uint64_t FinishPopupShown = 2097152;
}  // namespace MapSimpleEventFlags

// Both lists are optional, so a list that was never stored stays distinct from an empty one.
struct MapSimpleEventPackagesData {
    std::optional<std::vector<events_core::MasterConfigEventPackage>> Current;
    std::optional<serializer::List<events_core::MasterConfigEventPackage>> Update;

    static constexpr auto SerializerSchema() {
        using T = MapSimpleEventPackagesData;
        return serializer::Class("MapSimpleEventPackagesData", 13, serializer::Field<1>(&T::Current),
                                 serializer::Field<2>(&T::Update));
    }
};

// The current, pre-removed and finished lists share this type, so an entry can move between them
// without conversion.
struct MapSimpleEventMetaData {
    std::uint32_t EventId = 0;
    // Unix seconds of the local clock; 0 until the start conditions are reached.
    std::uint32_t StartDate = 0;
    std::uint32_t Duration = 0;
    // Kept as a raw byte, so a stored number outside the enum survives reading. The event's state
    // controller turns such a value into Idle.
    std::uint8_t GeneralState = 0;
    std::uint64_t Flags = 0;
    std::uint8_t FinishReason = 0;
    // Unix seconds at which the entry was marked finished; 0 for an actual entry.
    std::uint32_t MarkedFinishedDate = 0;
    std::optional<std::string> AnalyticsId;
    std::uint8_t Segment = 0;
    MapSimpleEventPackagesData PackagesData;

    // The cast checks no range, so the result may match no enumerator and a switch over it needs a
    // default.
    MapSimpleGeneralState GeneralStateEnum() const { return static_cast<MapSimpleGeneralState>(GeneralState); }
    void SetGeneralStateEnum(MapSimpleGeneralState state) { GeneralState = static_cast<std::uint8_t>(state); }
    MapSimpleFinishReason FinishReasonEnum() const { return static_cast<MapSimpleFinishReason>(FinishReason); }
    void SetFinishReasonEnum(MapSimpleFinishReason reason) { FinishReason = static_cast<std::uint8_t>(reason); }
    // Every bit of `flag` set.
    bool HasFlag(std::uint64_t flag) const { return (Flags & flag) == flag; }
    // Widened to 64 bits before adding: 4294967000 plus 1000 gives 4294968000, where a 32-bit sum
    // would wrap to 704.
    std::uint64_t FinishDate() const { return std::uint64_t{StartDate} + Duration; }
    // Passing false leaves a RemovedFromConfig bit set earlier as it is. GeneralState and
    // FinishReason are not touched here.
    void TransformToFinished(bool isRemovedFromConfig, std::uint32_t nowUnix) {
        if (isRemovedFromConfig) Flags |= MapSimpleEventFlags::RemovedFromConfig;
        MarkedFinishedDate = nowUnix;
    }
    // Reverses TransformToFinished by clearing that one bit and the date: Flags 7 becomes 5. The
    // general state and finish reason stay as they were.
    void TransformToActual() {
        Flags &= ~MapSimpleEventFlags::RemovedFromConfig;
        MarkedFinishedDate = 0;
    }

    static constexpr auto SerializerSchema() {
        using T = MapSimpleEventMetaData;
        // The schema gets a number and a member pointer, not the member's name, so a renamed
        // member keeps its number and an added one needs a number of its own.
        return serializer::Class("MapSimpleEventMetaData", 12, serializer::Field<1>(&T::EventId),
                                 serializer::Field<2>(&T::StartDate), serializer::Field<3>(&T::Duration),
                                 serializer::Field<4>(&T::GeneralState), serializer::Field<5>(&T::Flags),
                                 serializer::Field<6>(&T::FinishReason), serializer::Field<7>(&T::MarkedFinishedDate),
                                 serializer::Field<8>(&T::AnalyticsId), serializer::Field<9>(&T::Segment),
                                 serializer::Field<10>(&T::PackagesData));
    }
};

struct MapSimpleCommonData {
    std::optional<std::string> Version;
    std::optional<serializer::List<MapSimpleEventMetaData>> CachedEvents;
    std::optional<serializer::List<MapSimpleEventMetaData>> PreRemovedEvents;
    std::uint64_t Flags = 0;
    bool MigrationComplete = false;

    static constexpr serializer::ContainerAttribute SerializerContainer{2, 1};
    static constexpr auto SerializerSchema() {
        using T = MapSimpleCommonData;
        return serializer::Class("MapSimpleCommonData", 10, serializer::Field<1>(&T::Version),
                                 serializer::Field<2>(&T::CachedEvents), serializer::Field<3>(&T::PreRemovedEvents),
                                 serializer::Field<4>(&T::Flags), serializer::Field<5>(&T::MigrationComplete));
    }
};

struct MapSimpleFinishData {
    std::optional<serializer::List<MapSimpleEventMetaData>> FinishedEvents;

    static constexpr serializer::ContainerAttribute SerializerContainer{3, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("MapSimpleFinishData", 11, serializer::Field<1>(&MapSimpleFinishData::FinishedEvents));
    }
};

struct MapSimpleEventProgressData {
    bool IsCompleted = false;
    std::optional<std::vector<std::uint32_t>> LevelsByStages;
    std::uint32_t CurrentLevelLocalIndex = 0;
    std::uint32_t CurrentStageIndex = 0;
    // Also the number of levels completed.
    std::uint32_t CurrentLevelGlobalIndex = 0;
    float CurrentLevelProgress = 0;
    bool HasUnwatchedStep = false;

    static constexpr auto SerializerSchema() {
        using T = MapSimpleEventProgressData;
        return serializer::Class(
            "MapSimpleEventProgressData", 21, serializer::Field<1>(&T::IsCompleted),
            serializer::Field<2>(&T::LevelsByStages), serializer::Field<3>(&T::CurrentLevelLocalIndex),
            serializer::Field<4>(&T::CurrentStageIndex), serializer::Field<5>(&T::CurrentLevelGlobalIndex),
            serializer::Field<6>(&T::CurrentLevelProgress), serializer::Field<7>(&T::HasUnwatchedStep));
    }
};

// Holds no event id: its provider is opened with the id as the file name.
struct MapSimpleEventData {
    // The onboarding steps packed into one number, handed to the event's onboarding object on
    // construction; 0 in a fresh record.
    std::uint32_t Onboarding = 0;
    MapSimpleEventProgressData ProgressData;

    static constexpr serializer::ContainerAttribute SerializerContainer{4, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("MapSimpleEventData", 20, serializer::Field<1>(&MapSimpleEventData::Onboarding),
                                 serializer::Field<2>(&MapSimpleEventData::ProgressData));
    }
};

}  // namespace events_map
