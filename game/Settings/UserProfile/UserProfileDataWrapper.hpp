#pragma once

#include <optional>

#include "game/Settings/UserProfile/UserProfileData.hpp"
#include "modules/localdatastorage/DataWrappers/DataWrapperBase.hpp"
#include "modules/serializer/GeneratedCode.hpp"

namespace game {

using UserProfileDataGeneratedContainer = serializer::GeneratedContainerV2<UserProfileData>;

// The user profile behind the storage's lazy wrapper. Container failures are caught here and
// read as a failed read or write, which the storage recovers from.
class UserProfileDataWrapper final : public localdatastorage::LazyDataWrapper<UserProfileData> {
protected:
    UserProfileData Create() override { return UserProfileData{}; }

    // Starts from a new record, so fields missing from the file keep their defaults.
    [[nodiscard]] bool TryDeserialize(const localdatastorage::Bytes& bytes, UserProfileData& data) override {
        std::optional<UserProfileData> read;
        std::optional<base::Error> error;
        if (!UserProfileDataGeneratedContainer::DeserializeContainerSafe(bytes, read, error) || !read) return false;
        data = *read;
        return true;
    }

    std::optional<localdatastorage::Bytes> Serialize(const UserProfileData& data) override {
        localdatastorage::Bytes bytes;
        std::optional<base::Error> error;
        if (!UserProfileDataGeneratedContainer::SerializeContainerSafe(data, bytes, error)) return std::nullopt;
        return bytes;
    }

    void ValidateDataAfterRead(UserProfileData&) override {}
};

}  // namespace game
