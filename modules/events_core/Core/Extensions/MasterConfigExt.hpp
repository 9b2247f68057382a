#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "modules/events_core/Core/MasterConfig/MasterConfig.hpp"

// Validation, value equality, copying and look-ups on the configuration records. Absent records
// and collections are ordinary inputs (a null pointer or an empty optional).
namespace events_core {

struct MasterConfigExt {
    // False with "config is null" for an absent configuration.
    static bool IsValid(const MasterConfig* config, std::optional<std::string>& error);
    // Events matched by id, order ignored; Success and Errors are not compared.
    static bool IsEquals(const MasterConfig* config1, const MasterConfig* config2);
};

struct MasterConfigEventExt {
    static bool IsValid(const MasterConfigEvent* ev, std::optional<std::string>& error);
    static bool IsEquals(const MasterConfigEvent* ev1, const MasterConfigEvent* ev2);
    static std::optional<MasterConfigEvent> CreateCopy(const MasterConfigEvent* ev);
    static bool ByteArrayCompare(std::span<const std::uint8_t> a1, std::span<const std::uint8_t> a2);
};

struct MasterConfigEventMetaExt {
    static bool IsEquals(const MasterConfigEventMeta* meta1, const MasterConfigEventMeta* meta2);
};

struct MasterConfigEventPackageExt {
    static bool IsEquals(const MasterConfigEventPackage* package1, const MasterConfigEventPackage* package2);
    // The first package of that type; none for an absent collection or no match.
    static const MasterConfigEventPackage* GetPackage(
        const std::optional<std::vector<MasterConfigEventPackage>>& packages, EventPackageType type);
    static const MasterConfigEventPackage* GetPackage(std::span<const MasterConfigEventPackage> packages,
                                                      EventPackageType type);
};

struct MasterConfigEventAwardExt {
    static bool IsEquals(const MasterConfigEventAward* award1, const MasterConfigEventAward* award2);
};

struct MasterConfigEventAvatarExt {
    static bool IsEquals(const MasterConfigEventAvatar* avatar1, const MasterConfigEventAvatar* avatar2);
};

}  // namespace events_core
