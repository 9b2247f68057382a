/*
 * Record types shared by the serializer tests, each paired with a schema that ties its members to
 * numbered fields. RateUsData and RateUsDataNarrow describe the same class with different sets of
 * fields, so one can read what the other wrote. Everything is the broad case and holds Leaf
 * directly, in a list and as dictionary values.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modules/serializer/GeneratedCode.hpp"
#include "modules/serializer/Schema.hpp"

namespace serializer_test {

// The rate-us state as the worked example of the format lays it out.
struct RateUsData {
    std::int32_t SuccessCounter = 0;
    bool IsAlreadyRated = false;
    std::int32_t ActualImpressionIndex = 0;
    std::int32_t LastShowSuccess = 0;
    std::optional<std::vector<std::int32_t>> RateLevelFail;
    std::int64_t TimeAfterShowingRate = 0;
    std::optional<std::string> PreferredLanguageCode;

    friend bool operator==(const RateUsData&, const RateUsData&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{1, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class(
            "RateUsData", 1, serializer::Field<1>(&RateUsData::SuccessCounter),
            serializer::Field<2>(&RateUsData::IsAlreadyRated), serializer::Field<3>(&RateUsData::ActualImpressionIndex),
            serializer::Field<4>(&RateUsData::LastShowSuccess), serializer::Field<5>(&RateUsData::RateLevelFail),
            serializer::Field<6>(&RateUsData::TimeAfterShowingRate),
            serializer::Field<7>(&RateUsData::PreferredLanguageCode));
    }
};

// An older reader of the same container: it knows fields 1, 2 and 7 only.
struct RateUsDataNarrow {
    // These defaults differ from RateUsData's 0 and false, so a field left unread shows as -1 or
    // true. The type has no operator==, so tests compare its members one by one.
    std::int32_t SuccessCounter = -1;
    bool IsAlreadyRated = true;
    std::optional<std::string> PreferredLanguageCode;

    static constexpr serializer::ContainerAttribute SerializerContainer{1, 1};
    static constexpr auto SerializerSchema() {
        // The numbers have to match RateUsData's, not the position here: the language code is
        // third in this type but still field 7.
        return serializer::Class("RateUsData", 1, serializer::Field<1>(&RateUsDataNarrow::SuccessCounter),
                                 serializer::Field<2>(&RateUsDataNarrow::IsAlreadyRated),
                                 serializer::Field<7>(&RateUsDataNarrow::PreferredLanguageCode));
    }
};

// No enumerator is 0, so a zeroed byte would not be a named colour; Everything therefore starts at
// Red.
enum class Colour : std::uint8_t { Red = 1, Blue = 2 };

// Has no container attribute, as it is stored inside other records and not as a root.
struct Leaf {
    std::uint16_t Value = 0;
    std::optional<std::string> Label;
    friend bool operator==(const Leaf&, const Leaf&) = default;
    static constexpr auto SerializerSchema() {
        return serializer::Class("Leaf", 21, serializer::Field<0>(&Leaf::Value), serializer::Field<1>(&Leaf::Label));
    }
};

// A record that uses every stored kind, some of them twice, numbered out of order.
struct Everything {
    bool Flag = false;
    std::uint8_t Byte = 0;
    std::int16_t Short = 0;
    std::uint16_t UShort = 0;
    std::int32_t Int = 0;
    std::uint32_t UInt = 0;
    std::int64_t Long = 0;
    std::uint64_t ULong = 0;
    float Float = 0;
    Colour Tint = Colour::Red;
    std::optional<std::string> Text;
    std::optional<std::vector<std::uint8_t>> Blob;
    // Absence exists at two levels: the whole list may be missing, and so may any single element
    // in it.
    std::optional<serializer::List<std::optional<std::string>>> Names;
    std::optional<std::map<std::string, Leaf>> LeavesByName;
    std::optional<std::map<std::int32_t, std::uint16_t>> Counts;
    Leaf First;
    Leaf Second;
    std::optional<std::vector<Leaf>> MoreLeaves;

    // Goes member by member, including the float, so a record holding NaN would not even equal
    // itself.
    friend bool operator==(const Everything&, const Everything&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{40, 1};
    static constexpr auto SerializerSchema() {
        using E = Everything;
        // The number identifies a field, not its place: Flag is declared first but is field 10,
        // while Short is field 1. A new member needs a number not yet taken, and changing an
        // existing one would break reading of bytes already written.
        return serializer::Class(
            "Everything", 20, serializer::Field<10>(&E::Flag), serializer::Field<11>(&E::Byte),
            serializer::Field<1>(&E::Short), serializer::Field<2>(&E::UShort), serializer::Field<3>(&E::Int),
            serializer::Field<4>(&E::UInt), serializer::Field<5>(&E::Long), serializer::Field<6>(&E::ULong),
            serializer::Field<7>(&E::Float), serializer::Field<8>(&E::Tint), serializer::Field<9>(&E::Text),
            serializer::Field<12>(&E::Blob), serializer::Field<13>(&E::Names), serializer::Field<14>(&E::LeavesByName),
            serializer::Field<15>(&E::Counts), serializer::Field<16>(&E::First), serializer::Field<17>(&E::Second),
            serializer::Field<18>(&E::MoreLeaves));
    }
};

}  // namespace serializer_test
