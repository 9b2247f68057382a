#pragma once

#include <memory>
#include <optional>

#include "modules/localdatastorage/DataWrappers/DataWrapperBase.hpp"
#include "modules/localdatastorage/LocalStorage.hpp"
#include "modules/rateus/Data/RateUsData.hpp"

namespace rateus {

// The rate-us record in rotating copies of "rateus_data" in the module's folder under the
// operations save folder. A copy that is not a record falls back to an older one, then to a new
// record.
class RateUsDataWrapper final : public localdatastorage::LazyDataWrapper<RateUsData> {
public:
    // The wrapper over the module's own file in the app's operations save folder.
    static std::shared_ptr<RateUsDataWrapper> Create(localdatastorage::LocalStorage& storage);

protected:
    RateUsData Create() override;
    [[nodiscard]] bool TryDeserialize(const localdatastorage::Bytes& bytes, RateUsData& data) override;
    // None (no data) when the record cannot be written.
    std::optional<localdatastorage::Bytes> Serialize(const RateUsData& data) override;
    void ValidateDataAfterRead(RateUsData& data) override;
};

}  // namespace rateus
