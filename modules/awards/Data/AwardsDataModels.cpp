/*
 * Converts the legacy record between its structs and JSON, and hands the binary records on to
 * AwardsSystemSerializer. AwardsDataManager reaches the JSON half through the library's
 * conversions, which call the functions for the record and then those for each award in its lists.
 * Writers and readers share the same key names, so a key changed on one side only would silently
 * read as its default.
 */
#include "modules/awards/Data/AwardsDataModels.hpp"

#include <type_traits>

#include "engine/core/JsonInteger.hpp"
#include "modules/awards/Serialization/AwardsSystemSerializer.hpp"

namespace awards {

namespace {

// Missing keys keep their defaults, so records written by any earlier layout still read. A
// number must be an integer that fits its field: the library's own conversion would wrap it, or
// leave the field undefined for a fraction beyond the field's range.
template <class T>
void Read(const nlohmann::json& j, const char* key, T& field) {
    const auto it = j.find(key);
    // A JSON null counts as a missing key and leaves the field alone.
    if (it == j.end() || it->is_null()) return;
    // bool is an integral type too, so it is excluded and takes the library's conversion, as
    // strings and lists do. For an int32 field, 5000000000 is refused instead of wrapping to
    // 705032704.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        field = engine::ValueOrThrow(engine::JsonInteger<T>(*it, key));
    else it->get_to(field);
}

// Adds the shared keys to an object the caller has already made. Enums are stored as their
// numbers.
void WriteAward(nlohmann::json& j, const Award& a) {
    j["id"] = a.id;
    j["award_type"] = static_cast<std::int32_t>(a.award_type);
    j["state"] = static_cast<std::int32_t>(a.state);
    j["received_timestamp"] = a.received_timestamp;
    j["is_watched"] = a.is_watched;
    j["award_id"] = a.award_id;
    j["is_migrated"] = a.is_migrated;
}

void ReadAward(const nlohmann::json& j, Award& a) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "an award is an object", &j);
    Read(j, "id", a.id);
    // Read needs an integral type to apply its range check, so enums pass through int32 locals. A
    // missing key gives 0, which is None; a number without an enumerator is kept as it is.
    std::int32_t type = 0, state = 0;
    Read(j, "award_type", type);
    Read(j, "state", state);
    a.award_type = static_cast<AwardType>(type);
    a.state = static_cast<AwardState>(state);
    Read(j, "received_timestamp", a.received_timestamp);
    Read(j, "is_watched", a.is_watched);
    Read(j, "award_id", a.award_id);
    Read(j, "is_migrated", a.is_migrated);
}

}  // namespace

void to_json(nlohmann::json& j, const AwardChallenge& value) {
    // Starts from an empty object, so nothing that j held before is left among the keys.
    j = nlohmann::json::object();
    WriteAward(j, value);
    j["RequiredValue"] = value.RequiredValue;
    j["CurrentValue"] = value.CurrentValue;
    j["Month"] = value.Month;
    j["Year"] = value.Year;
}

void from_json(const nlohmann::json& j, AwardChallenge& value) {
    // Runs first because it rejects anything that is not an object, before the fields below are
    // looked up.
    ReadAward(j, value);
    Read(j, "RequiredValue", value.RequiredValue);
    Read(j, "CurrentValue", value.CurrentValue);
    Read(j, "Month", value.Month);
    Read(j, "Year", value.Year);
}

void to_json(nlohmann::json& j, const AwardEvent& value) {
    j = nlohmann::json::object();
    WriteAward(j, value);
    j["IsPostcard"] = value.IsPostcard;
    j["StartDateLong"] = value.StartDateLong;
    j["EndDateLong"] = value.EndDateLong;
    j["EventId"] = value.EventId;
    j["FrameType"] = static_cast<std::int32_t>(value.FrameType);
    j["EventState"] = static_cast<std::int32_t>(value.EventState);
    j["EventType"] = static_cast<std::int32_t>(value.EventType);
}

void from_json(const nlohmann::json& j, AwardEvent& value) {
    ReadAward(j, value);
    Read(j, "IsPostcard", value.IsPostcard);
    Read(j, "StartDateLong", value.StartDateLong);
    Read(j, "EndDateLong", value.EndDateLong);
    Read(j, "EventId", value.EventId);
    // Same int32 detour as in ReadAward, with None for missing keys.
    std::int32_t frame = 0, state = 0, type = 0;
    Read(j, "FrameType", frame);
    Read(j, "EventState", state);
    Read(j, "EventType", type);
    value.FrameType = static_cast<AwardFrameType>(frame);
    value.EventState = static_cast<AwardEventState>(state);
    value.EventType = static_cast<AwardEventType>(type);
}

void to_json(nlohmann::json& j, const AwardsManagerData& value) {
    j = nlohmann::json::object();
    // The key is written even without a version, as null.
    j["VersionStr"] = value.VersionStr ? nlohmann::json(*value.VersionStr) : nlohmann::json(nullptr);
    j["MedalsChallenges"] = value.MedalsChallenges;
    j["MedalsEvents"] = value.MedalsEvents;
    j["Options"] = value.Options;
    j["IsChallengesMigrated"] = value.IsChallengesMigrated;
    j["IsEventsMigrated"] = value.IsEventsMigrated;
    j["TotalUnwatched"] = value.TotalUnwatched;
    j["IsMigratedTo200"] = value.IsMigratedTo200;
}

void from_json(const nlohmann::json& j, AwardsManagerData& value) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the record is an object", &j);
    // Anything but a string leaves the version unset instead of failing the whole record.
    if (auto it = j.find("VersionStr"); it != j.end() && it->is_string()) value.VersionStr = it->get<std::string>();
    // Each element goes through its own from_json, so a single award of the wrong shape throws out
    // of here, and LegacyData then falls back to a default record.
    Read(j, "MedalsChallenges", value.MedalsChallenges);
    Read(j, "MedalsEvents", value.MedalsEvents);
    Read(j, "Options", value.Options);
    Read(j, "IsChallengesMigrated", value.IsChallengesMigrated);
    Read(j, "IsEventsMigrated", value.IsEventsMigrated);
    Read(j, "TotalUnwatched", value.TotalUnwatched);
    Read(j, "IsMigratedTo200", value.IsMigratedTo200);
}

std::vector<std::uint8_t> AwardsDataModelsSerializer::Serialize(const AwardsDataModel& record) {
    return AwardsSystemSerializer::Serialize(record);
}
std::vector<std::uint8_t> AwardsDataModelsSerializer::Serialize(const AwardsSyncData& record) {
    return AwardsSystemSerializer::Serialize(record);
}
// A false result is what GetModuleSaveFile reports as a parse error.
bool AwardsDataModelsSerializer::TryDeserialize(std::span<const std::uint8_t> bytes,
                                                std::optional<AwardsDataModel>& record) {
    return AwardsSystemSerializer::TryDeserialize(bytes, record);
}
bool AwardsDataModelsSerializer::TryDeserialize(std::span<const std::uint8_t> bytes,
                                                std::optional<AwardsSyncData>& record) {
    return AwardsSystemSerializer::TryDeserialize(bytes, record);
}

}  // namespace awards
