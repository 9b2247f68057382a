/*
 * Supplies the steps the storage's lazy wrapper needs for the system profile: a blank record,
 * bytes into a record and a record into bytes. Both conversions go through the generated
 * container, and its error details stop here; the caller learns only that the step failed.
 */
#pragma once

#include <memory>
#include <optional>

#include "game/Settings/SystemProfile/SystemProfileData.hpp"
#include "modules/localdatastorage/DataWrappers/DataWrapperBase.hpp"
#include "modules/serializer/GeneratedCode.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace game {

using SystemProfileDataGeneratedContainer = serializer::GeneratedContainerV2<SystemProfileData>;

// The system profile behind the storage's lazy wrapper; container failures read as a failed
// read or write.
class SystemProfileDataWrapper final : public localdatastorage::LazyDataWrapper<SystemProfileData> {
public:
    void Init(std::shared_ptr<wrappers::IZellAppController> appController) {
        _appController = std::move(appController);
    }

protected:
    SystemProfileData Create() override { return SystemProfileData{}; }

    // `data` is assigned only after a complete read, so a failure leaves the caller's record as it
    // was.
    [[nodiscard]] bool TryDeserialize(const localdatastorage::Bytes& bytes, SystemProfileData& data) override {
        std::optional<SystemProfileData> read;
        std::optional<base::Error> error;
        // A read that reports success but yields no record also counts as failed, which keeps the
        // dereference below valid.
        if (!SystemProfileDataGeneratedContainer::DeserializeContainerSafe(bytes, read, error) || !read) return false;
        data = *read;
        return true;
    }

    std::optional<localdatastorage::Bytes> Serialize(const SystemProfileData& data) override {
        localdatastorage::Bytes bytes;
        std::optional<base::Error> error;
        // On failure the buffer is dropped, so partly written bytes never reach the caller.
        if (!SystemProfileDataGeneratedContainer::SerializeContainerSafe(data, bytes, error)) return std::nullopt;
        return bytes;
    }

    // A record is accepted as read: a field stored as null stays null.
    void ValidateDataAfterRead(SystemProfileData&) override {}

private:
    std::shared_ptr<wrappers::IZellAppController> _appController;
};

}  // namespace game
