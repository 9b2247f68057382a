#pragma once

#include <optional>
#include <string>

#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// What the app knew of itself at its first start. Both fields are null in a new record.
struct SystemProfileData {
    // The install date in the 64-bit binary date form, as signed decimal text.
    std::optional<std::string> InstallData;
    std::optional<std::string> InstallVersion;

    friend bool operator==(const SystemProfileData&, const SystemProfileData&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::SerializerContainer::SystemProfileData};
    static constexpr auto SerializerSchema() {
        using T = SystemProfileData;
        return serializer::Class("SystemProfileData", Constants::SerializerClass::SystemProfileData,
                                 serializer::Field<0>(&T::InstallData), serializer::Field<1>(&T::InstallVersion));
    }
};

}  // namespace game
