/*
 * Holds two generations of the award data: the model classes and records that are stored in binary
 * form through their SerializerSchema, and the plain legacy structs that are stored as JSON.
 * AwardsDataManager reads a legacy record into AwardsManagerData and copies its awards into the
 * lists of AwardsDataModel. Other code can handle both kinds of live award through the abstract
 * base. Stored data depends on the schema numbers and the enum values, so they have to stay as
 * they are.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modules/awards/Serialization/AwardsSystemMessages.hpp"
#include "modules/serializer/ZellSerializer.hpp"

namespace awards {

// The numbers are written to storage, so renumbering would change the meaning of saved awards.
// None is 0 in each of these enums, matching the value a missing key reads as.
enum class AwardState : std::int32_t { None = 0, Hidden = 1, Locked = 2, Wait = 3, Accepted = 4 };
enum class AwardType : std::int32_t { None = 0, Challenge = 1, Event = 2 };
// The live and legacy records keep this as a plain int32.
enum class ActiveOptions : std::int32_t { None = 0, Challenges = 1, Events = 2 };
enum class AwardFrameType : std::int32_t { None = 0, Bronze = 1, Silver = 2, Gold = 3, Wooden = 4 };
enum class AwardEventState : std::int32_t { None = 0, ComingSoon = 1, Now = 2, Collected = 3 };
enum class AwardEventType : std::int32_t { None = 0, LiveOps = 1, Tournaments = 2, Stickerbooks = 3 };

// One stored award, as the manager and the backend see it.
class AbstractAwardModel {
public:
    // Virtual, so that an award can be destroyed through a pointer to this base.
    virtual ~AbstractAwardModel() = default;
    // 0 means no server id: such awards are left out of the dictionary of local awards and are not
    // migrated.
    virtual std::uint32_t AwardId() const = 0;
    virtual void SetAwardId(std::uint32_t value) = 0;
    virtual AwardType Type() const = 0;
    virtual void SetType(AwardType value) = 0;
    virtual AwardState State() const = 0;
    virtual void SetState(AwardState value) = 0;
    // Unix time for migrated awards, unlike the digits in the legacy record.
    virtual std::uint64_t ReceivedTimestamp() const = 0;
    virtual void SetReceivedTimestamp(std::uint64_t value) = 0;
    virtual bool IsWatched() const = 0;
    virtual void SetIsWatched(bool value) = 0;
    // Migration sets this for each event, and for a challenge whose goal is met.
    virtual bool IsSyncRequired() const = 0;
    virtual void SetIsSyncRequired(bool value) = 0;
};

// The six shared fields, in their stored order, and their properties.
class AwardModelFields : public AbstractAwardModel {
public:
    // Public because the schemas of the derived classes take pointers to these members. The
    // setters change only the object in memory; AwardsDataManager::Save writes it out.
    std::uint32_t AwardIdField = 0;
    AwardType AwardTypeField = AwardType::None;
    AwardState AwardStateField = AwardState::None;
    std::uint64_t ReceivedTimestampField = 0;
    bool IsWatchedField = false;
    bool IsSyncRequiredField = false;

    std::uint32_t AwardId() const override { return AwardIdField; }
    void SetAwardId(std::uint32_t value) override { AwardIdField = value; }
    AwardType Type() const override { return AwardTypeField; }
    void SetType(AwardType value) override { AwardTypeField = value; }
    AwardState State() const override { return AwardStateField; }
    void SetState(AwardState value) override { AwardStateField = value; }
    std::uint64_t ReceivedTimestamp() const override { return ReceivedTimestampField; }
    void SetReceivedTimestamp(std::uint64_t value) override { ReceivedTimestampField = value; }
    bool IsWatched() const override { return IsWatchedField; }
    void SetIsWatched(bool value) override { IsWatchedField = value; }
    bool IsSyncRequired() const override { return IsSyncRequiredField; }
    void SetIsSyncRequired(bool value) override { IsSyncRequiredField = value; }
};

class AwardChallengeModel final : public AwardModelFields {
public:
    // Progress towards the goal; migration compares the two values to decide whether a sync is
    // needed.
    std::int32_t RequiredValue = 0;
    std::int32_t CurrentValue = 0;

    static constexpr auto SerializerSchema() {
        using M = AwardChallengeModel;
        // Numbers 1 to 6 name the shared fields just as in AwardEventModel; from 7 on the two
        // classes differ, so a new shared field can't simply take 7. The base members are listed
        // here one by one because the base has no schema of its own.
        return serializer::Class(
            "AwardChallengeModel", 20, serializer::Field<1>(&M::AwardIdField), serializer::Field<2>(&M::AwardTypeField),
            serializer::Field<3>(&M::AwardStateField), serializer::Field<4>(&M::ReceivedTimestampField),
            serializer::Field<5>(&M::IsWatchedField), serializer::Field<6>(&M::IsSyncRequiredField),
            serializer::Field<7>(&M::RequiredValue), serializer::Field<8>(&M::CurrentValue));
    }
};

class AwardEventModel final : public AwardModelFields {
public:
    static constexpr std::uint16_t CrownTypeKey = 1;
    static constexpr std::uint16_t RankKey = 2;

    // Stays unset for events copied from the legacy record, which has no such values.
    std::optional<AdditionalParamsMap> AdditionalParams;

    static constexpr auto SerializerSchema() {
        using M = AwardEventModel;
        return serializer::Class(
            "AwardEventModel", 21, serializer::Field<1>(&M::AwardIdField), serializer::Field<2>(&M::AwardTypeField),
            serializer::Field<3>(&M::AwardStateField), serializer::Field<4>(&M::ReceivedTimestampField),
            serializer::Field<5>(&M::IsWatchedField), serializer::Field<6>(&M::IsSyncRequiredField),
            serializer::Field<7>(&M::AdditionalParams));
    }
};

// The record of "ModuleData".
struct AwardsDataModel {
    std::optional<std::string> VersionStr;
    // Kept as a raw number and cast without a check, so a stored value without an enumerator, such
    // as 3, survives a load and a save.
    std::int32_t OptionsField = 0;
    bool IsChallengesMigrated = false;
    bool IsEventsMigrated = false;
    // Set once the legacy values were taken over; the migration then returns at once.
    bool IsDataMigratedFromLegacy = false;
    bool IsDataMigratedToAwardsApi = false;
    std::int32_t TotalUnwatched = 0;
    // A stored record may lack either list. AwardsDataManager::Initialize creates the missing ones
    // and saves the record, so later code can dereference both.
    std::optional<serializer::List<AwardChallengeModel>> ChallengeModels;
    std::optional<serializer::List<AwardEventModel>> EventModels;

    ActiveOptions Options() const { return static_cast<ActiveOptions>(OptionsField); }
    void SetOptions(ActiveOptions value) { OptionsField = static_cast<std::int32_t>(value); }

    static constexpr serializer::ContainerAttribute SerializerContainer{10, 1};
    static constexpr auto SerializerSchema() {
        using M = AwardsDataModel;
        // Each member is bound to its number here, so a member added to the struct is not
        // serialized until it has an entry in this list.
        return serializer::Class(
            "AwardsDataModel", 1, serializer::Field<1>(&M::VersionStr), serializer::Field<2>(&M::OptionsField),
            serializer::Field<3>(&M::IsChallengesMigrated), serializer::Field<4>(&M::IsEventsMigrated),
            serializer::Field<5>(&M::IsDataMigratedFromLegacy), serializer::Field<6>(&M::IsDataMigratedToAwardsApi),
            serializer::Field<7>(&M::TotalUnwatched), serializer::Field<8>(&M::ChallengeModels),
            serializer::Field<9>(&M::EventModels));
    }
};

// The awards export record.
struct AwardsSyncData {
    // Optional, so that an absent map can be told from an empty one.
    std::optional<std::map<std::uint32_t, std::uint64_t>> ChallengeAwardsDict;
    std::optional<std::map<std::uint32_t, std::uint64_t>> EventAwardsDict;

    static constexpr serializer::ContainerAttribute SerializerContainer{11, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("AwardsSyncData", 2, serializer::Field<1>(&AwardsSyncData::ChallengeAwardsDict),
                                 serializer::Field<2>(&AwardsSyncData::EventAwardsDict));
    }
};

// ---- the legacy record, kept as JSON under "AwardsManager.Data" ----

struct Award {
    // A textual id that is not carried over; the live models know an award by award_id alone.
    std::string id;
    AwardType award_type = AwardType::None;
    AwardState state = AwardState::None;
    // Date digits, turned into Unix time by the migration.
    std::int64_t received_timestamp = 0;
    bool is_watched = false;
    // 0 until the award is matched to a server id, and skipped by the migration until then.
    std::uint32_t award_id = 0;
    // Set when the award has been copied to the live record, so that later runs skip it.
    bool is_migrated = false;
};

struct AwardChallenge : Award {
    std::int32_t RequiredValue = 0;
    std::int32_t CurrentValue = 0;
    // Month and Year stay behind in the legacy record, as AwardChallengeModel has no place for
    // them.
    std::int32_t Month = 0;
    std::int32_t Year = 0;
};

// Only the part inherited from Award reaches AwardEventModel; the fields below exist in the legacy
// JSON alone.
struct AwardEvent : Award {
    bool IsPostcard = false;
    std::int64_t StartDateLong = 0;
    std::int64_t EndDateLong = 0;
    std::int32_t EventId = 0;
    AwardFrameType FrameType = AwardFrameType::None;
    AwardEventState EventState = AwardEventState::None;
    AwardEventType EventType = AwardEventType::None;
};

// A default-constructed value stands for a player without a usable legacy record, so the defaults
// here end up in a new player's live record.
struct AwardsManagerData {
    std::optional<std::string> VersionStr;
    std::vector<AwardChallenge> MedalsChallenges;
    std::vector<AwardEvent> MedalsEvents;
    std::int32_t Options = 0;
    bool IsChallengesMigrated = false;
    bool IsEventsMigrated = false;
    std::int32_t TotalUnwatched = 0;
    // Covers the record's own values only; each award has its own is_migrated mark, because awards
    // can be copied later.
    bool IsMigratedTo200 = false;
};

// The JSON library finds these by argument-dependent lookup, so they must stay in the namespace of
// the structs, and be declared wherever a conversion is used.
void to_json(nlohmann::json& j, const AwardChallenge& value);
void from_json(const nlohmann::json& j, AwardChallenge& value);
void to_json(nlohmann::json& j, const AwardEvent& value);
void from_json(const nlohmann::json& j, AwardEvent& value);
void to_json(nlohmann::json& j, const AwardsManagerData& value);
void from_json(const nlohmann::json& j, AwardsManagerData& value);

using AwardsDataModelGeneratedContainer = serializer::GeneratedContainerV2<AwardsDataModel>;
using AwardsSyncDataGeneratedContainer = serializer::GeneratedContainerV2<AwardsSyncData>;

// Facade over the two local containers.
class AwardsDataModelsSerializer {
public:
    AwardsDataModelsSerializer() = delete;
    static std::vector<std::uint8_t> Serialize(const AwardsDataModel& record);
    static std::vector<std::uint8_t> Serialize(const AwardsSyncData& record);
    // The result must be checked before the record is used: false means the bytes could not be
    // decoded.
    [[nodiscard]] static bool TryDeserialize(std::span<const std::uint8_t> bytes,
                                             std::optional<AwardsDataModel>& record);
    [[nodiscard]] static bool TryDeserialize(std::span<const std::uint8_t> bytes,
                                             std::optional<AwardsSyncData>& record);
};

}  // namespace awards
