#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>

namespace serializer {

// The schema a record type declares about itself, read by the codec templates in
// GeneratedCode.hpp. A record type is a struct whose default constructor gives every field its
// default, with
//
//     static constexpr auto SerializerSchema() {
//         return serializer::Class("LevelStorageKeyData", 8,
//                                  serializer::Field<1>(&LevelStorageKeyData::Id),
//                                  serializer::Field<2>(&LevelStorageKeyData::Difficulty));
//     }
//
// listing its stored fields in wire order with their field indexes, and, when it can be the
// root of a container, `static constexpr serializer::ContainerAttribute SerializerContainer{id}`.
// A type that extends another record lists its own fields first, then the inherited ones.

struct ContainerAttribute {
    std::uint16_t ContainerId = 0;
    std::uint16_t ContainerVersion = 1;
};

template <int Index, class MemberPtr>
struct FieldDef {
    static_assert(Index >= 0 && Index <= 255, "field indexes are stored as one byte");
    static constexpr std::uint8_t FieldIndex = static_cast<std::uint8_t>(Index);
    MemberPtr member;
};

template <int Index, class Owner, class M>
constexpr FieldDef<Index, M Owner::*> Field(M Owner::*member) {
    return {member};
}

template <class... Fields>
struct ClassSchema {
    static_assert(sizeof...(Fields) <= 255, "a class holds at most 255 fields");
    std::string_view Name;
    std::uint8_t ClassId = 0;
    std::tuple<Fields...> Fields_;
};

template <class... Fields>
constexpr ClassSchema<Fields...> Class(std::string_view name, std::uint8_t classId, Fields... fields) {
    return {name, classId, std::tuple<Fields...>{fields...}};
}

template <class T>
concept Record = requires { T::SerializerSchema(); };

template <class T>
concept RootRecord = Record<T> && requires { T::SerializerContainer; };

template <class MemberPtr>
struct MemberTraits;
template <class Owner, class M>
struct MemberTraits<M Owner::*> {
    using type = M;
};

}  // namespace serializer
