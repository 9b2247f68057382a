/*
 * Defines plain value records for the event configuration, the CDN answer and the package
 * registry, each with a compile-time schema tying numbered fields to its members. MasterConfig,
 * CdnResponse and PackagesCachingControllerData are the roots and also carry a container
 * attribute; the other records are nested inside them. Class ids are unique only within one root's
 * tree: MasterConfigEvent, CdnContent and CachedPackageMeta all use 2. Optional members keep
 * absent apart from empty.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "modules/serializer/Schema.hpp"
#include "modules/serializer/ZellSerializer.hpp"

// The records of the live-operations answers and of the package registry. Their class and field
// ids are fixed wherever they are written: other event-type modules embed them in containers of
// their own.
namespace events_core {

// The numbers are matched against the PackageType stored in the records, so changing one changes
// which package a look-up finds. The records hold a plain integer, so a value not listed here can
// still be stored.
enum class EventPackageType : std::uint32_t { Banner = 1, Resources = 2, Localization = 3, Levels = 4 };

// MasterConfigEventMetaExt::IsEquals compares these members one by one; a member added here is
// ignored by comparisons until it is added there too.
struct MasterConfigEventMeta {
    std::uint32_t EventType = 0;
    std::uint32_t EventId = 0;
    std::uint32_t UpdatedAtUnix = 0;
    // Absent and empty text are different values when two metas are compared.
    std::optional<std::string> AnalyticsId;
    std::uint32_t DurationSec = 0;
    // Condition type to its parameter.
    std::optional<std::map<std::uint32_t, std::uint32_t>> StartConditions;

    static constexpr auto SerializerSchema() {
        // The template number, not the position in the struct, identifies a member, so members may
        // be reordered but a number must stay with its member.
        return serializer::Class("MasterConfigEventMeta", 3, serializer::Field<1>(&MasterConfigEventMeta::EventType),
                                 serializer::Field<2>(&MasterConfigEventMeta::EventId),
                                 serializer::Field<3>(&MasterConfigEventMeta::UpdatedAtUnix),
                                 serializer::Field<4>(&MasterConfigEventMeta::AnalyticsId),
                                 serializer::Field<5>(&MasterConfigEventMeta::DurationSec),
                                 serializer::Field<6>(&MasterConfigEventMeta::StartConditions));
    }
};

// PackageId pairs packages when two events are compared, while look-ups go by PackageType and take
// the first match. A changed UpdatedAtUnix alone is enough to make two packages, and so their
// events, unequal.
struct MasterConfigEventPackage {
    std::uint32_t PackageType = 0;
    std::uint32_t PackageId = 0;
    // The package's version: names the downloaded update file and is the registry's version.
    std::uint32_t UpdatedAtUnix = 0;
    std::uint32_t SizeBytes = 0;
    // Relative to a CDN base.
    std::optional<std::string> Url;
    // CRC-32 of the file; 0 is not checked.
    std::uint32_t Crc = 0;

    static constexpr auto SerializerSchema() {
        return serializer::Class(
            "MasterConfigEventPackage", 4, serializer::Field<1>(&MasterConfigEventPackage::PackageType),
            serializer::Field<2>(&MasterConfigEventPackage::PackageId),
            serializer::Field<3>(&MasterConfigEventPackage::UpdatedAtUnix),
            serializer::Field<4>(&MasterConfigEventPackage::SizeBytes),
            serializer::Field<5>(&MasterConfigEventPackage::Url), serializer::Field<6>(&MasterConfigEventPackage::Crc));
    }
};

// AwardId only pairs entries during comparison and need not be unique; two awards with one id and
// different values each need their own equal partner.
struct MasterConfigEventAward {
    std::uint32_t AwardId = 0;
    std::uint32_t Value = 0;

    static constexpr auto SerializerSchema() {
        return serializer::Class("MasterConfigEventAward", 5, serializer::Field<1>(&MasterConfigEventAward::AwardId),
                                 serializer::Field<2>(&MasterConfigEventAward::Value));
    }
};

// Has the same shape as an award but its own class id, 6 against 5, so the two stay distinct in
// the MasterConfig tree.
struct MasterConfigEventAvatar {
    std::uint32_t AvatarId = 0;
    std::uint32_t Value = 0;

    static constexpr auto SerializerSchema() {
        return serializer::Class("MasterConfigEventAvatar", 6, serializer::Field<1>(&MasterConfigEventAvatar::AvatarId),
                                 serializer::Field<2>(&MasterConfigEventAvatar::Value));
    }
};

struct MasterConfigEvent {
    // Inline in the container, never absent; a description without it leaves the defaults.
    MasterConfigEventMeta Meta;
    // For this list, Awards and Avatars, absent and empty compare as different, and the order of
    // entries does not matter.
    std::optional<std::vector<MasterConfigEventPackage>> Packages;
    std::optional<std::vector<MasterConfigEventAward>> Awards;
    // Only the event's type decodes it.
    std::optional<std::vector<std::uint8_t>> SpecificConfigData;
    std::optional<std::vector<MasterConfigEventAvatar>> Avatars;

    static constexpr auto SerializerSchema() {
        // Class ids in the MasterConfig tree run from 1 for the root through 2 here to 6 for
        // avatars; a new nested record needs one not yet used in the tree.
        return serializer::Class("MasterConfigEvent", 2, serializer::Field<1>(&MasterConfigEvent::Meta),
                                 serializer::Field<2>(&MasterConfigEvent::Packages),
                                 serializer::Field<3>(&MasterConfigEvent::Awards),
                                 serializer::Field<4>(&MasterConfigEvent::SpecificConfigData),
                                 serializer::Field<5>(&MasterConfigEvent::Avatars));
    }
};

struct MasterConfig {
    bool Success = false;
    // Absent content makes the configuration compare equal to a null one; an empty list does not.
    std::optional<std::vector<MasterConfigEvent>> Content;
    std::optional<std::vector<std::string>> Errors;

    // The first number differs between the three roots: 1 here, 2 for CdnResponse and 10 for
    // PackagesCachingControllerData. The second is 1 in all three.
    static constexpr serializer::ContainerAttribute SerializerContainer{1, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("MasterConfig", 1, serializer::Field<1>(&MasterConfig::Success),
                                 serializer::Field<2>(&MasterConfig::Content),
                                 serializer::Field<3>(&MasterConfig::Errors));
    }
};

struct CdnContent {
    // Download bases, in the order downloads try them.
    std::optional<std::vector<std::string>> Api;

    static constexpr auto SerializerSchema() {
        return serializer::Class("CdnContent", 2, serializer::Field<1>(&CdnContent::Api));
    }
};

struct CdnResponse {
    bool Success = false;
    // Held inline, so it always exists; an answer without download bases shows as an absent or
    // empty Api inside it.
    CdnContent Content;
    std::optional<std::vector<std::string>> Errors;

    static constexpr serializer::ContainerAttribute SerializerContainer{2, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("CdnResponse", 1, serializer::Field<1>(&CdnResponse::Success),
                                 serializer::Field<2>(&CdnResponse::Content),
                                 serializer::Field<3>(&CdnResponse::Errors));
    }
};

struct CachedPackageMeta {
    std::uint32_t PackageType = 0;
    std::uint32_t PackageId = 0;
    // The package's UpdatedAtUnix.
    std::uint32_t PackageVersion = 0;

    // Compares all three members, so type 4, id 7, version 100 is not equal to type 4, id 7,
    // version 200. Finding a package whatever its version needs a comparison of type and id alone.
    friend bool operator==(const CachedPackageMeta&, const CachedPackageMeta&) = default;

    static constexpr auto SerializerSchema() {
        return serializer::Class("CachedPackageMeta", 2, serializer::Field<1>(&CachedPackageMeta::PackageType),
                                 serializer::Field<2>(&CachedPackageMeta::PackageId),
                                 serializer::Field<3>(&CachedPackageMeta::PackageVersion));
    }
};

// Both lists use the same record, so one package can appear in each with a different
// PackageVersion while its update waits.
struct PackagesCachingControllerData {
    // Packages in use.
    std::optional<serializer::List<CachedPackageMeta>> Registry;
    // Downloaded updates waiting to replace packages in use.
    std::optional<serializer::List<CachedPackageMeta>> ToUpdate;

    static constexpr serializer::ContainerAttribute SerializerContainer{10, 1};
    static constexpr auto SerializerSchema() {
        return serializer::Class("PackagesCachingControllerData", 1,
                                 serializer::Field<1>(&PackagesCachingControllerData::Registry),
                                 serializer::Field<2>(&PackagesCachingControllerData::ToUpdate));
    }
};

}  // namespace events_core
