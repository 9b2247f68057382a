#pragma once

#include <memory>
#include <vector>

#include "base/Object.hpp"
#include "game/WidgetProvider/IWidgetWrappersProvider.hpp"

namespace game {

// Where the features offer their result-screen cards; one lives for the whole process.
class WinScreenWidgetsProvidersRegistry : public virtual base::Object {
public:
    // The same provider registered twice is asked twice. A null provider is an argument error.
    void Register(std::shared_ptr<IWidgetWrappersProvider> wp);

    // Every provider's wrappers for the mode, in ascending priority. Equal priorities keep the
    // providers' registration order and each provider's own order, so a screen lays the cards out
    // the same way every time. A provider's exception ends the query and reaches the caller.
    WinScreenWidgetWrappers GetWidgetsWrappers(GameMode gameMode) const;

    std::size_t ProvidersCount() const noexcept { return _widgetWrappersProviders.size(); }

private:
    std::vector<std::shared_ptr<IWidgetWrappersProvider>> _widgetWrappersProviders;
};

}  // namespace game
