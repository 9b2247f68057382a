#pragma once

#include <memory>
#include <vector>

#include "base/Object.hpp"
#include "game/UI/Banners/IBannersControllerProvider.hpp"

namespace game {

// The features' banner providers, in the order the features registered them; bound once for the
// process.
class BannersProviderController : public virtual base::Object {
public:
    // Appends; the same provider twice gives two banners.
    void Register(std::shared_ptr<IBannersControllerProvider> bp) {
        if (bp) _data.push_back(std::move(bp));
    }
    const std::vector<std::shared_ptr<IBannersControllerProvider>>& GetProviders() const noexcept { return _data; }

private:
    std::vector<std::shared_ptr<IBannersControllerProvider>> _data;
};

}  // namespace game
