/*
 * Defines the records exchanged with the servers and describes each one to the serializer. A
 * record keeps its strings, arrays and maps in optionals, offers accessors that hide absence, and
 * lists its members in SerializerSchema. Six records also carry a SerializerContainer and get a
 * GeneratedContainerV2 alias at the end; the records nested inside them have a schema alone. A new
 * member has to be added to its schema as well, or the serializer is not told of it. The numbers
 * in the schemas belong to the exchanged format, so existing ones should stay with their members.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/Schema.hpp"

namespace awards {

// The records the awards and user-profile servers exchange. An empty array or map travels as
// count 0 and reads back absent; the accessors below turn absent into empty.

template <class T>
T& OrEmpty(std::optional<T>& value) {
    // Chosen for a mutable optional, and it writes: reading an absent value through it leaves an
    // empty one in place, so has_value() turns true. Read through a const record when absence must
    // stay visible. Both branches yield the stored object itself, so the caller can edit it in
    // place.
    return value ? *value : value.emplace();
}
// The read-only form: an absent value reads as a shared empty one.
template <class T>
const T& OrEmpty(const std::optional<T>& value) {
    // One object per T that lives until the program ends, so the returned reference stays valid; a
    // local empty value would be gone on return.
    static const T empty{};
    return value ? *value : empty;
}

using AdditionalParamsMap = std::map<std::uint16_t, std::uint32_t>;
using StringMap = std::map<std::string, std::string>;

// Two independent lists of strings. After a trip through the serializer an empty list can't be
// told from one never set, so no meaning should hang on that difference.
struct AwardsCatalogRequestModel {
    std::optional<std::vector<std::string>> ab;
    std::optional<std::vector<std::string>> content;

    std::vector<std::string>& Ab() { return OrEmpty(ab); }
    const std::vector<std::string>& Ab() const { return OrEmpty(ab); }
    std::vector<std::string>& Content() { return OrEmpty(content); }
    const std::vector<std::string>& Content() const { return OrEmpty(content); }

    // Among the containers here the first number is different for each record: 1, 2, 3, 4, 6 and
    // 7. A new container needs one that is not taken.
    static constexpr serializer::ContainerAttribute SerializerContainer{1, 1};
    static constexpr auto SerializerSchema() {
        // The second argument is likewise unique among the schemas here, nested records included.
        // The member pointers bind each field number to its member, so the order of declaration in
        // the struct does not matter to the schema.
        return serializer::Class("AwardsCatalogRequestModel", 1, serializer::Field<1>(&AwardsCatalogRequestModel::ab),
                                 serializer::Field<2>(&AwardsCatalogRequestModel::content));
    }
};

// The descriptive part of a catalog award, nested by value in AwardsCatalogResponseAwardModel. The
// numbers start at 0, so a record that was never filled reads as award 0 of set 0.
struct AwardsCatalogAwardMetaModel {
    std::uint32_t award_id = 0;
    std::uint32_t set_id = 0;
    std::int16_t weight = 0;
    std::optional<std::string> type;
    // Both maps are ordered by key and hold one value per key.
    std::optional<StringMap> localization;
    std::optional<StringMap> uiParams;

    std::uint32_t AwardId() const { return award_id; }
    std::uint32_t SetId() const { return set_id; }
    std::int16_t Weight() const { return weight; }
    std::string& Type() { return OrEmpty(type); }
    const std::string& Type() const { return OrEmpty(type); }
    StringMap& Localization() { return OrEmpty(localization); }
    const StringMap& Localization() const { return OrEmpty(localization); }
    StringMap& UiParams() { return OrEmpty(uiParams); }
    const StringMap& UiParams() const { return OrEmpty(uiParams); }

    static constexpr auto SerializerSchema() {
        using M = AwardsCatalogAwardMetaModel;
        return serializer::Class("AwardsCatalogAwardMetaModel", 5, serializer::Field<1>(&M::award_id),
                                 serializer::Field<2>(&M::set_id), serializer::Field<3>(&M::weight),
                                 serializer::Field<4>(&M::type), serializer::Field<5>(&M::localization),
                                 serializer::Field<6>(&M::uiParams));
    }
};

// The values double as positions in the crc array of a catalog award, so renumbering them would
// make GetCrc read the wrong checksum.
enum class AwardResourceType : std::int32_t { Thumbnail = 0, Fullscreen = 1 };

// One award of the catalog answer. Its meta is a plain member, not an optional, so it can be read
// without a check even when nothing was filled in.
struct AwardsCatalogResponseAwardModel {
    std::optional<std::string> res;
    std::optional<std::vector<std::uint32_t>> crc;
    std::uint8_t version = 0;
    AwardsCatalogAwardMetaModel meta;

    std::string& Res() { return OrEmpty(res); }
    const std::string& Res() const { return OrEmpty(res); }
    // Gives 0 for an absent array or an index past its end, so 0 can also mean "no checksum". With
    // crc = {77}, Thumbnail (0) gives 77 and Fullscreen (1) gives 0.
    std::uint32_t GetCrc(std::size_t crcIndex) const { return crc && crcIndex < crc->size() ? (*crc)[crcIndex] : 0; }
    // A scoped enum does not convert to a number by itself, hence the cast. A negative value would
    // become a huge index and give 0.
    std::uint32_t GetCrc(AwardResourceType type) const { return GetCrc(static_cast<std::size_t>(type)); }

    static constexpr auto SerializerSchema() {
        using M = AwardsCatalogResponseAwardModel;
        return serializer::Class("AwardsCatalogResponseAwardModel", 4, serializer::Field<1>(&M::res),
                                 serializer::Field<2>(&M::crc), serializer::Field<3>(&M::version),
                                 serializer::Field<4>(&M::meta));
    }
};

// The catalog answer: a list of cdn strings beside the awards. The awards are held by value, so
// references into Content() become invalid when the vector grows.
struct AwardsCatalogResponseModel {
    std::optional<std::vector<std::string>> cdn;
    std::optional<std::vector<AwardsCatalogResponseAwardModel>> content;

    std::vector<std::string>& Cdn() { return OrEmpty(cdn); }
    const std::vector<std::string>& Cdn() const { return OrEmpty(cdn); }
    std::vector<AwardsCatalogResponseAwardModel>& Content() { return OrEmpty(content); }
    const std::vector<AwardsCatalogResponseAwardModel>& Content() const { return OrEmpty(content); }

    static constexpr serializer::ContainerAttribute SerializerContainer{2, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("AwardsCatalogResponseModel", 3,
                                 serializer::Field<1>(&AwardsCatalogResponseModel::cdn),
                                 serializer::Field<2>(&AwardsCatalogResponseModel::content));
    }
};

// One award the user has, as the server reports it. The type is free text here, not an enum, so
// the reader has to handle a text it does not know.
struct UserAwardsResponseAwardModel {
    std::uint32_t id = 0;
    std::optional<std::string> type;
    std::uint64_t obtained_at = 0;
    // Has no accessor, so code reads the optional directly and must check it before use.
    std::optional<AdditionalParamsMap> additional_params;

    std::uint32_t Id() const { return id; }
    std::string& Type() { return OrEmpty(type); }
    const std::string& Type() const { return OrEmpty(type); }
    std::uint64_t ObtainedAt() const { return obtained_at; }

    static constexpr auto SerializerSchema() {
        using M = UserAwardsResponseAwardModel;
        return serializer::Class("UserAwardsResponseAwardModel", 9, serializer::Field<1>(&M::id),
                                 serializer::Field<2>(&M::type), serializer::Field<3>(&M::obtained_at),
                                 serializer::Field<4>(&M::additional_params));
    }
};

// The user's awards with one timestamp for the whole answer.
struct UserAwardsResponseModel {
    std::optional<std::vector<UserAwardsResponseAwardModel>> awards;
    // Signed, while obtained_at is unsigned; comparing the two directly converts a negative
    // timestamp to a huge number.
    std::int64_t timestamp = 0;

    std::vector<UserAwardsResponseAwardModel>& Awards() { return OrEmpty(awards); }
    const std::vector<UserAwardsResponseAwardModel>& Awards() const { return OrEmpty(awards); }
    std::int64_t Timestamp() const { return timestamp; }

    static constexpr serializer::ContainerAttribute SerializerContainer{3, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("UserAwardsResponseModel", 6, serializer::Field<1>(&UserAwardsResponseModel::awards),
                                 serializer::Field<2>(&UserAwardsResponseModel::timestamp));
    }
};

// Like UserAwardsResponseAwardModel but without the type, which shifts the field numbers:
// obtained_at is field 2 here and field 3 there. The two schemas are therefore not
// interchangeable.
struct UserClaimedAwardModel {
    std::uint32_t id = 0;
    std::uint64_t obtained_at = 0;
    std::optional<AdditionalParamsMap> additional_params;

    std::uint32_t Id() const { return id; }
    std::uint64_t ObtainedAt() const { return obtained_at; }

    static constexpr auto SerializerSchema() {
        using M = UserClaimedAwardModel;
        return serializer::Class("UserClaimedAwardModel", 11, serializer::Field<1>(&M::id),
                                 serializer::Field<2>(&M::obtained_at), serializer::Field<3>(&M::additional_params));
    }
};

// Wraps the claimed awards, since the nested record has no container of its own.
struct UserClaimedAwardsModel {
    std::optional<std::vector<UserClaimedAwardModel>> awards;

    std::vector<UserClaimedAwardModel>& Awards() { return OrEmpty(awards); }
    const std::vector<UserClaimedAwardModel>& Awards() const { return OrEmpty(awards); }

    static constexpr serializer::ContainerAttribute SerializerContainer{4, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("UserClaimedAwardsModel", 7, serializer::Field<1>(&UserClaimedAwardsModel::awards));
    }
};

// Carries legacy ids as text. Those that AwardsMigrator collects are non-empty and free of
// duplicates, for example "0321" for a cup of March 2021.
struct AwardsMigrationRequestModel {
    std::optional<std::vector<std::string>> legacy_awards_ids;

    std::vector<std::string>& LegacyAwardIds() { return OrEmpty(legacy_awards_ids); }
    const std::vector<std::string>& LegacyAwardIds() const { return OrEmpty(legacy_awards_ids); }

    static constexpr serializer::ContainerAttribute SerializerContainer{6, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("AwardsMigrationRequestModel", 12,
                                 serializer::Field<1>(&AwardsMigrationRequestModel::legacy_awards_ids));
    }
};

// Pairs a legacy id with its award id. AwardsMigrator finds the award by the legacy id, so entries
// may come in a different order from the ids sent.
struct AwardsMigrationResponseAwardModel {
    std::uint32_t award_id = 0;
    std::optional<std::string> legacy_award_id;

    // OnAnswer copies this into the legacy award, where 0 stands for "not mapped yet".
    std::uint32_t AwardId() const { return award_id; }
    // An absent id reads as empty text. Empty ids are not sent, so OnAnswer reports such an entry
    // as unknown.
    std::string& LegacyAwardId() { return OrEmpty(legacy_award_id); }
    const std::string& LegacyAwardId() const { return OrEmpty(legacy_award_id); }

    static constexpr auto SerializerSchema() {
        return serializer::Class("AwardsMigrationResponseAwardModel", 13,
                                 serializer::Field<1>(&AwardsMigrationResponseAwardModel::award_id),
                                 serializer::Field<2>(&AwardsMigrationResponseAwardModel::legacy_award_id));
    }
};

// An answer that maps nothing reads back with awards absent, and Awards() turns that into an empty
// list. Given two sent ids and no entries, OnAnswer reports a missing award, maps none and raises
// false.
struct AwardsMigrationResponseModel {
    std::optional<std::vector<AwardsMigrationResponseAwardModel>> awards;

    std::vector<AwardsMigrationResponseAwardModel>& Awards() { return OrEmpty(awards); }
    const std::vector<AwardsMigrationResponseAwardModel>& Awards() const { return OrEmpty(awards); }

    static constexpr serializer::ContainerAttribute SerializerContainer{7, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("AwardsMigrationResponseModel", 14,
                                 serializer::Field<1>(&AwardsMigrationResponseModel::awards));
    }
};

using AwardsCatalogRequestModelGeneratedClass = serializer::GeneratedClassV2<AwardsCatalogRequestModel>;
using AwardsCatalogResponseModelGeneratedClass = serializer::GeneratedClassV2<AwardsCatalogResponseModel>;
using AwardsCatalogResponseAwardModelGeneratedClass = serializer::GeneratedClassV2<AwardsCatalogResponseAwardModel>;
using AwardsCatalogAwardMetaModelGeneratedClass = serializer::GeneratedClassV2<AwardsCatalogAwardMetaModel>;
using UserAwardsResponseModelGeneratedClass = serializer::GeneratedClassV2<UserAwardsResponseModel>;
using UserAwardsResponseAwardModelGeneratedClass = serializer::GeneratedClassV2<UserAwardsResponseAwardModel>;
using UserClaimedAwardsModelGeneratedClass = serializer::GeneratedClassV2<UserClaimedAwardsModel>;
using UserClaimedAwardModelGeneratedClass = serializer::GeneratedClassV2<UserClaimedAwardModel>;
using AwardsMigrationRequestModelGeneratedClass = serializer::GeneratedClassV2<AwardsMigrationRequestModel>;
using AwardsMigrationResponseModelGeneratedClass = serializer::GeneratedClassV2<AwardsMigrationResponseModel>;
using AwardsMigrationResponseAwardModelGeneratedClass = serializer::GeneratedClassV2<AwardsMigrationResponseAwardModel>;

using AwardsCatalogRequestModelGeneratedContainer = serializer::GeneratedContainerV2<AwardsCatalogRequestModel>;
using AwardsCatalogResponseModelGeneratedContainer = serializer::GeneratedContainerV2<AwardsCatalogResponseModel>;
using UserAwardsResponseModelGeneratedContainer = serializer::GeneratedContainerV2<UserAwardsResponseModel>;
using UserClaimedAwardsModelGeneratedContainer = serializer::GeneratedContainerV2<UserClaimedAwardsModel>;
using AwardsMigrationRequestModelGeneratedContainer = serializer::GeneratedContainerV2<AwardsMigrationRequestModel>;
using AwardsMigrationResponseModelGeneratedContainer = serializer::GeneratedContainerV2<AwardsMigrationResponseModel>;

}  // namespace awards
