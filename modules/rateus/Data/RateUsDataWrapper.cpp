/*
 * Keeps the rate-us record in local storage: it names the file, makes a new record and converts
 * records to and from the serializer's container. New and freshly read records follow one rule:
 * RateLevelFail and PreferredLanguageCode hold a value, even if an empty one.
 */
#include "modules/rateus/Data/RateUsDataWrapper.hpp"

#include <string>

#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/rateus/RateUsConstants.hpp"

namespace rateus {

std::shared_ptr<RateUsDataWrapper> RateUsDataWrapper::Create(localdatastorage::LocalStorage& storage) {
    const auto folder = core::ApplicationUtils::OpsSaveDirectory() / std::string(Constants::RateUsSaveFolderName);
    return storage.CreateDataWrapper<RateUsDataWrapper>(folder.string(), std::string(Constants::RateUsDataFileName));
}

RateUsData RateUsDataWrapper::Create() {
    RateUsData data;
    data.RateLevelFail.emplace();
    data.PreferredLanguageCode.emplace();
    return data;
}

bool RateUsDataWrapper::TryDeserialize(const localdatastorage::Bytes& bytes, RateUsData& data) {
    return RateUsDataGeneratedContainer::TryDeserializeInto(bytes, data);
}

std::optional<localdatastorage::Bytes> RateUsDataWrapper::Serialize(const RateUsData& data) {
    localdatastorage::Bytes bytes;
    std::optional<base::Error> error;
    // The error's details are dropped; the storage learns only that there are no bytes.
    if (!RateUsDataGeneratedContainer::SerializeContainerSafe(data, bytes, error)) return std::nullopt;
    return bytes;
}

void RateUsDataWrapper::ValidateDataAfterRead(RateUsData& data) {
    // A record saved with an empty list arrives here as nullopt and leaves with an empty list, so
    // it equals the saved one again.
    if (!data.RateLevelFail) data.RateLevelFail.emplace();
    if (!data.PreferredLanguageCode) data.PreferredLanguageCode.emplace();
}

}  // namespace rateus
