#pragma once

#include "game/SaveData/SerializerConstants.hpp"
#include "modules/serializer/Schema.hpp"

namespace game {

// The player's own switches. Index 4 once held a switch that is gone; it stays unused so old
// files still read.
struct UserProfileData {
    bool IsSound = true;
    bool IsMusic = true;
    bool IsAutolock = false;
    bool IsVibration = true;
    bool HasAnyZendeskTickets = false;

    friend bool operator==(const UserProfileData&, const UserProfileData&) = default;

    static constexpr serializer::ContainerAttribute SerializerContainer{
        Constants::SerializerContainer::UserProfileData};
    static constexpr auto SerializerSchema() {
        using T = UserProfileData;
        return serializer::Class("UserProfileData", Constants::SerializerClass::UserProfileData,
                                 serializer::Field<0>(&T::IsSound), serializer::Field<1>(&T::IsMusic),
                                 serializer::Field<2>(&T::IsAutolock), serializer::Field<3>(&T::IsVibration),
                                 serializer::Field<5>(&T::HasAnyZendeskTickets));
    }
};

}  // namespace game
