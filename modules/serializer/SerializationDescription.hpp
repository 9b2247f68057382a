#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace serializer {

// Type ids of the wire format. Ids below kFirstDefaultType are record class ids.
namespace TypeId {
inline constexpr std::uint8_t Bool = 200;
inline constexpr std::uint8_t Byte = 201;
inline constexpr std::uint8_t Short = 202;
inline constexpr std::uint8_t UShort = 203;
inline constexpr std::uint8_t Int = 204;
inline constexpr std::uint8_t UInt = 205;
inline constexpr std::uint8_t Long = 206;
inline constexpr std::uint8_t ULong = 207;
inline constexpr std::uint8_t String = 208;
inline constexpr std::uint8_t Array = 209;
inline constexpr std::uint8_t List = 210;
inline constexpr std::uint8_t Dictionary = 211;
inline constexpr std::uint8_t Reserved2 = 212;
inline constexpr std::uint8_t Float = 213;
inline constexpr std::uint8_t Reserved8 = 214;
}  // namespace TypeId

inline constexpr std::uint8_t kFirstDefaultType = 200;

namespace detail {

// One type entry of a class description: the type id, the field index (0 for element entries)
// and, for collections, the element entries (one for arrays and lists, key and value for
// dictionaries). Both generations of codecs share this shape; the tag keeps their types apart.
template <class Tag>
struct BasicDescriptionField {
    std::uint8_t Id = 0;
    std::uint8_t Index = 0;
    std::vector<BasicDescriptionField> Subfields;

    bool IsCollection() const noexcept { return Id == TypeId::Array || Id == TypeId::List || Id == TypeId::Dictionary; }
    bool IsDefaultTypeField() const noexcept { return Id >= kFirstDefaultType; }

    friend bool operator==(const BasicDescriptionField&, const BasicDescriptionField&) = default;
};

template <class Field>
struct BasicDescriptionClass {
    std::uint8_t Id = 0;
    std::uint8_t FieldCount = 0;
    std::vector<Field> Fields;

    friend bool operator==(const BasicDescriptionClass&, const BasicDescriptionClass&) = default;
};

// What skipping has learned about each class id of one description: whether stepping over a
// value of it reads no byte at all. That is a property of the description, not of the data, so
// it is computed once; it keeps hostile descriptions (deep trees of empty classes, long lists of
// them) from costing more than the bytes they describe.
struct SkipWidthMemo {
    enum : std::uint8_t { Unknown = 0, Empty = 1, Reads = 2 };
    std::array<std::uint8_t, 256> state{};
    // The fewest bytes a stored value of each class takes, once computed (0 = not yet, else
    // the width plus one).
    std::array<std::uint32_t, 256> minWidthPlusOne{};
};

struct V1Tag {};
struct V2Tag {};

}  // namespace detail

using SerializationDescriptionClassField = detail::BasicDescriptionField<detail::V1Tag>;
using SerializationDescriptionClass = detail::BasicDescriptionClass<SerializationDescriptionClassField>;
using SerializationDescriptionClassFieldV2 = detail::BasicDescriptionField<detail::V2Tag>;
using SerializationDescriptionClassV2 = detail::BasicDescriptionClass<SerializationDescriptionClassFieldV2>;

// The class descriptions of one container as the first generation of codecs sees them. An absent
// class list finds no class.
struct SerializationDescription {
    using Class = SerializationDescriptionClass;
    using Field = SerializationDescriptionClassField;

    std::optional<std::vector<SerializationDescriptionClass>> Classes;

    // The first class with this id, in file order, or null.
    const SerializationDescriptionClass* GetClass(std::uint8_t marker) const noexcept {
        if (!Classes) return nullptr;
        for (const auto& c : *Classes)
            if (c.Id == marker) return &c;
        return nullptr;
    }
    const SerializationDescriptionClass* FindClass(std::uint8_t marker) const noexcept { return GetClass(marker); }

    mutable detail::SkipWidthMemo skipMemo_;
};

// The same for the second generation: a plain list of classes.
struct SerializationDescriptionV2 {
    using Class = SerializationDescriptionClassV2;
    using Field = SerializationDescriptionClassFieldV2;

    std::vector<SerializationDescriptionClassV2> Classes;

    // The first class with this id, in file order; on failure `descClass` is null.
    [[nodiscard]] bool TryGetClass(std::uint8_t marker,
                                   const SerializationDescriptionClassV2*& descClass) const noexcept {
        descClass = FindClass(marker);
        return descClass != nullptr;
    }
    const SerializationDescriptionClassV2* FindClass(std::uint8_t marker) const noexcept {
        for (const auto& c : Classes)
            if (c.Id == marker) return &c;
        return nullptr;
    }

    mutable detail::SkipWidthMemo skipMemo_;
};

}  // namespace serializer
