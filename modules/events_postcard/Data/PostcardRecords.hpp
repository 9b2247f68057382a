/*
 * Defines the records the postcard module stores, their flags and states, and the schemas that map
 * them to bytes. Three of them are containers: the common data with the current and pre-removed
 * lists, the finished list, and the data of a single event. The event meta record is shared by the
 * three lists, so an event can move between them without conversion. Two nested records may be
 * absent in older files, which needs the serializer specializations placed between the record
 * definitions. Templates at the end wrap the container calls so that a failure comes back in a
 * result.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"
#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/Schema.hpp"
#include "modules/serializer/ZellSerializer.hpp"

// The postcard event's stored records, field by field as they are on disk.
namespace events_postcard {

// These numbers are what the records store as single bytes, so an existing value must keep its
// meaning; the same holds for the two enums below.
enum class PostcardGeneralState : std::uint8_t { Idle = 0, Active = 1, Finished = 2 };
enum class PostcardFinishReason : std::uint8_t { None = 0, Timeout = 1, Complete = 2 };
enum class PostcardLevelState : std::uint8_t { Locked = 0, Unlocked = 1, Played = 2, Complete = 3 };

struct PostcardGeneralStateExt {
    static bool IsActive(PostcardGeneralState state) { return state == PostcardGeneralState::Active; }
    static bool IsFinished(PostcardGeneralState state) { return state == PostcardGeneralState::Finished; }
};

namespace PostcardCommonFlags {
inline constexpr std::uint64_t TutorialShown = 1;
}

namespace PostcardEventFlags {
// Each flag is one bit of the stored 64-bit word and they combine freely: ConditionsPassed with
// SegmentSelected gives 0x5. The values are on disk, so a new flag needs a bit that is not used
// here.
inline constexpr std::uint64_t ConditionsPassed = 0x1;
inline constexpr std::uint64_t RemovedFromConfig = 0x2;
inline constexpr std::uint64_t SegmentSelected = 0x4;
inline constexpr std::uint64_t Terminated = 0x8;
inline constexpr std::uint64_t LastChanceUsed = 0x10;
inline constexpr std::uint64_t AppearedFromSync = 0x20;
inline constexpr std::uint64_t ConditionsPassedFromSync = 0x40;
inline constexpr std::uint64_t BannerShown = 0x400;
inline constexpr std::uint64_t BannerShownWithReadyResources = 0x800;
inline constexpr std::uint64_t BannerShownAfterFinish = 0x1000;
inline constexpr std::uint64_t BannerDisappearShown = 0x2000;
inline constexpr std::uint64_t ScreenShown = 0x100000;
inline constexpr std::uint64_t FinishPopupShown = 0x200000;
inline constexpr std::uint64_t AvatarPromotionShown = 0x400000;
}  // namespace PostcardEventFlags

struct PostcardEventPackagesData {
    // PostcardCommonDataTraits::FillNew overwrites this list from the configuration and leaves
    // Update alone.
    std::optional<std::vector<events_core::MasterConfigEventPackage>> Current;
    std::optional<serializer::List<events_core::MasterConfigEventPackage>> Update;

    static constexpr auto SerializerSchema() {
        using T = PostcardEventPackagesData;
        return serializer::Class("PostcardEventPackagesData", 13, serializer::Field<1>(&T::Current),
                                 serializer::Field<2>(&T::Update));
    }
};

struct PostcardLevelProgressData {
    // A level is addressed in two ways: by stage and position inside the stage, or by
    // GlobalLevelIndex. PostcardEvent::RequestStartLevel passes all three numbers on.
    std::uint32_t StageIndex = 0;
    std::uint32_t LocalLevelIndex = 0;
    std::optional<std::string> LevelId;
    float LevelProgress = 0;
    std::uint32_t Difficulty = 0;
    // Held as the raw byte, so an unknown stored value is kept as it is.
    std::uint8_t StateValue = 0;
    std::uint32_t GlobalLevelIndex = 0;
    std::uint32_t BackgroundId = 0;

    // The cast does not check the range: a stored 9 gives a value that no enumerator names, so a
    // switch over the result needs a default.
    PostcardLevelState State() const { return static_cast<PostcardLevelState>(StateValue); }
    void SetState(PostcardLevelState state) { StateValue = static_cast<std::uint8_t>(state); }

    static constexpr auto SerializerSchema() {
        using T = PostcardLevelProgressData;
        return serializer::Class("PostcardLevelProgressData", 22, serializer::Field<1>(&T::StageIndex),
                                 serializer::Field<2>(&T::LocalLevelIndex), serializer::Field<3>(&T::LevelId),
                                 serializer::Field<4>(&T::LevelProgress), serializer::Field<5>(&T::Difficulty),
                                 serializer::Field<6>(&T::StateValue), serializer::Field<7>(&T::GlobalLevelIndex),
                                 serializer::Field<8>(&T::BackgroundId));
    }
};

struct PostcardEventProgressData {
    bool IsCompleted = false;
    std::uint32_t LevelsTotalCached = 0;
    std::uint32_t CurrentStageCompletedCounter = 0;
    std::uint32_t CurrentStageIndex = 0;
    std::uint32_t CompletedLevelGlobalCounter = 0;
    bool HasUnwatchedStep = false;
    // May be absent even after the provider's repair, which creates the progress record but not
    // this list.
    std::optional<serializer::List<PostcardLevelProgressData>> LevelsProgress;

    static constexpr auto SerializerSchema() {
        using T = PostcardEventProgressData;
        return serializer::Class(
            "PostcardEventProgressData", 21, serializer::Field<1>(&T::IsCompleted),
            serializer::Field<2>(&T::LevelsTotalCached), serializer::Field<3>(&T::CurrentStageCompletedCounter),
            serializer::Field<4>(&T::CurrentStageIndex), serializer::Field<5>(&T::CompletedLevelGlobalCounter),
            serializer::Field<6>(&T::HasUnwatchedStep), serializer::Field<7>(&T::LevelsProgress));
    }
};

}  // namespace events_postcard

namespace serializer {

// A nested record that a stored file may lack: read back absent when its field is not stored,
// while writing an absent one fails, as it does for every nested record of the format.
template <Record R>
struct OptionalRecordWire {
    using T = std::optional<R>;
    // The sizes come from the plain record's wire, so making a nested record optional in memory
    // does not change how it is stored.
    static constexpr std::size_t EntrySize = Wire<R>::EntrySize;
    static constexpr std::size_t MinSize = Wire<R>::MinSize;
    static constexpr bool IsFixed = false;
    static constexpr void WriteEntry(std::uint8_t* out, std::size_t& o) { Wire<R>::WriteEntry(out, o); }
    template <class F>
    static constexpr void ForEachRecord(F&& f) {
        Wire<R>::ForEachRecord(f);
    }
    template <class E>
    static bool Matches(const E& entry) {
        return Wire<R>::Matches(entry);
    }
    static void AddSize(std::size_t& size, const T& value) {
        // This call must not return, because the next line dereferences the value.
        if (!value) detail::ThrowNullRecord(SchemaOf<R>.Name);
        Wire<R>::AddSize(size, *value);
    }
    static void Write(Bytes b, std::size_t& o, const T& value) {
        // The same guard again, since Write dereferences the value too and does not rely on
        // AddSize having run.
        if (!value) detail::ThrowNullRecord(SchemaOf<R>.Name);
        Wire<R>::Write(b, o, *value);
    }
    template <class D>
    static void Read(ConstBytes b, std::size_t& o, const D& d, T& value) {
        // An absent value is created only here, so it stays absent when no stored field leads to
        // this call. A value that already exists is read into in place.
        Wire<R>::Read(b, o, d, value ? *value : value.emplace());
    }
};

// These specializations must be declared before anything instantiates Wire for the two optionals.
// That is why the serializer namespace is opened here, after the nested records and before the
// records that contain them.
template <>
struct Wire<std::optional<events_postcard::PostcardEventPackagesData>>
    : OptionalRecordWire<events_postcard::PostcardEventPackagesData> {};
template <>
struct Wire<std::optional<events_postcard::PostcardEventProgressData>>
    : OptionalRecordWire<events_postcard::PostcardEventProgressData> {};

}  // namespace serializer

namespace events_postcard {

// One event's standing in the module: its timing, state, flags, chosen segment and packages. The
// same type is used in the current, pre-removed and finished lists.
struct PostcardEventMetaData {
    std::uint32_t EventId = 0;
    // Local-clock seconds; 0 until the start conditions are first reached.
    std::uint32_t StartDate = 0;
    // In seconds. With StartDate 4294967000 and Duration 600, FinishDate gives 4294967600, which
    // is above the u32 limit. While StartDate is 0, FinishDate is just this duration, so it means
    // something only after the start.
    std::uint32_t Duration = 0;
    std::uint8_t GeneralState = 0;
    std::uint64_t Flags = 0;
    std::uint8_t FinishReason = 0;
    // 0 means not marked; TransformToActual puts it back to that.
    std::uint32_t MarkedFinishedDate = 0;
    std::optional<std::string> AnalyticsId;
    std::uint8_t Segment = 0;
    // Absent only in records stored without it.
    std::optional<PostcardEventPackagesData> PackagesData;
    std::optional<std::vector<events_core::MasterConfigEventAvatar>> Avatars;

    // Unchecked like the level state: a byte above 2 gives a value without a name.
    PostcardGeneralState GeneralStateEnum() const { return static_cast<PostcardGeneralState>(GeneralState); }
    void SetGeneralStateEnum(PostcardGeneralState state) { GeneralState = static_cast<std::uint8_t>(state); }
    PostcardFinishReason FinishReasonEnum() const { return static_cast<PostcardFinishReason>(FinishReason); }
    void SetFinishReasonEnum(PostcardFinishReason reason) { FinishReason = static_cast<std::uint8_t>(reason); }
    std::uint64_t FlagsEnum() const { return Flags; }
    void SetFlagsEnum(std::uint64_t flags) { Flags = flags; }
    // True only when all bits of the argument are set. With Flags 0x5, HasFlag(0x4) is true and
    // HasFlag(0x6) is false; an argument of 0 is true for any record.
    bool HasFlag(std::uint64_t flag) const { return (Flags & flag) == flag; }
    void SetFlag(std::uint64_t flag) { Flags |= flag; }
    // Kept wide: a start near the top of the u32 range plus a duration never wraps to the past.
    std::uint64_t FinishDate() const { return std::uint64_t{StartDate} + Duration; }
    // Marks the record but leaves GeneralState and FinishReason as they are, so the caller sets
    // those. Passing false does not clear a RemovedFromConfig bit that is already there.
    void TransformToFinished(bool isRemovedFromConfig, std::uint32_t nowLocal) {
        if (isRemovedFromConfig) Flags |= PostcardEventFlags::RemovedFromConfig;
        MarkedFinishedDate = nowLocal;
    }
    // Undoes the marks of TransformToFinished and nothing else: Flags 0x7 becomes 0x5, while the
    // state, the finish reason and the dates of the run stay.
    void TransformToActual() {
        Flags &= ~PostcardEventFlags::RemovedFromConfig;
        MarkedFinishedDate = 0;
    }

    // The derived record's own fields come first, then the base's.
    static constexpr auto SerializerSchema() {
        using T = PostcardEventMetaData;
        // Fields 10 and 11 stand before 1 to 9, so position and number differ here. A further
        // field needs a number that this list does not use.
        return serializer::Class("PostcardEventMetaData", 12, serializer::Field<10>(&T::PackagesData),
                                 serializer::Field<11>(&T::Avatars), serializer::Field<1>(&T::EventId),
                                 serializer::Field<2>(&T::StartDate), serializer::Field<3>(&T::Duration),
                                 serializer::Field<4>(&T::GeneralState), serializer::Field<5>(&T::Flags),
                                 serializer::Field<6>(&T::FinishReason), serializer::Field<7>(&T::MarkedFinishedDate),
                                 serializer::Field<8>(&T::AnalyticsId), serializer::Field<9>(&T::Segment));
    }
};

struct PostcardCommonData {
    std::optional<std::string> Version;
    std::optional<serializer::List<PostcardEventMetaData>> CachedEvents;
    std::optional<serializer::List<PostcardEventMetaData>> PreRemovedEvents;
    std::uint64_t Flags = 0;
    bool MigrationComplete = false;

    // The first number differs in each container record of the module: 1 for the balance, 2 here,
    // 3 for the finished list and 4 for a single event's data.
    static constexpr serializer::ContainerAttribute SerializerContainer{2, 1};
    static constexpr auto SerializerSchema() {
        using T = PostcardCommonData;
        return serializer::Class("PostcardCommonData", 10, serializer::Field<1>(&T::Version),
                                 serializer::Field<2>(&T::CachedEvents), serializer::Field<3>(&T::PreRemovedEvents),
                                 serializer::Field<4>(&T::Flags), serializer::Field<5>(&T::MigrationComplete));
    }
};

struct PostcardFinishData {
    // Kept in a container and file of its own, so saving the common data does not rewrite the
    // finished events.
    std::optional<serializer::List<PostcardEventMetaData>> FinishedEvents;

    static constexpr serializer::ContainerAttribute SerializerContainer{3, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("PostcardFinishData", 11, serializer::Field<1>(&PostcardFinishData::FinishedEvents));
    }
};

// The data of a single event, stored in a file named after its id.
struct PostcardEventData {
    // Byte 0: the general onboarding step; byte 2: the tutorial slide reached.
    std::uint32_t Onboarding = 0;
    // Absent only in records stored without it; the provider repairs it after reading.
    std::optional<PostcardEventProgressData> ProgressData;
    // Written by PostcardEvent::SetBalance from the balance it receives. 0 stands for no known
    // count, which BalanceHelper::Choose takes as nothing to expect.
    std::uint32_t StagesCount = 0;

    // With Onboarding 0x00030002 the step is 2 and the slide is 3. Neither accessor reads bytes 1
    // and 3.
    std::uint32_t OnboardingStep() const { return Onboarding & 0xFFu; }
    // The mask after the shift drops byte 3, which would otherwise be added to the slide.
    std::uint32_t OnboardingSlide() const { return (Onboarding >> 16) & 0xFFu; }

    static constexpr serializer::ContainerAttribute SerializerContainer{4, 1};
    static constexpr auto SerializerSchema() {
        using T = PostcardEventData;
        return serializer::Class("PostcardEventData", 20, serializer::Field<1>(&T::Onboarding),
                                 serializer::Field<2>(&T::ProgressData), serializer::Field<3>(&T::StagesCount));
    }
};

// Never-throwing entry points of the three containers.
template <class T>
struct PostcardSerializeResult {
    // Test this before using Bytes: it starts false, and Bytes starts empty.
    bool Success = false;
    std::vector<std::uint8_t> Bytes;
    std::optional<base::Error> Exception;
};
template <class T>
struct PostcardDeserializeResult {
    bool Success = false;
    std::optional<T> Record;
    std::optional<base::Error> Exception;
};

// The container fills Bytes and Exception directly in the result, so the caller gets both along
// with the success flag.
template <class T>
PostcardSerializeResult<T> PostcardTrySerialize(const T& record) {
    PostcardSerializeResult<T> result;
    result.Success =
        serializer::GeneratedContainerV2<T>::SerializeContainerSafe(record, result.Bytes, result.Exception);
    return result;
}
// The counterpart for reading. Record stays optional, so the caller can test it along with
// Success, as the providers do with the same container call.
template <class T>
PostcardDeserializeResult<T> PostcardTryDeserialize(serializer::ConstBytes bytes) {
    PostcardDeserializeResult<T> result;
    result.Success =
        serializer::GeneratedContainerV2<T>::DeserializeContainerSafe(bytes, result.Record, result.Exception);
    return result;
}

// The overload is picked by the record's type, and the two record types match the two names
// listed.
struct PostcardCommonDataSerializer {
    static constexpr const char* SupportedTypesStatic[] = {"PostcardCommonData", "PostcardFinishData"};
    static PostcardSerializeResult<PostcardCommonData> TrySerialize(const PostcardCommonData& r) {
        return PostcardTrySerialize(r);
    }
    static PostcardSerializeResult<PostcardFinishData> TrySerialize(const PostcardFinishData& r) {
        return PostcardTrySerialize(r);
    }
};
struct PostcardEventDataSerializer {
    static constexpr const char* SupportedTypesStatic[] = {"PostcardEventData"};
    static PostcardSerializeResult<PostcardEventData> TrySerialize(const PostcardEventData& r) {
        return PostcardTrySerialize(r);
    }
};

}  // namespace events_postcard
