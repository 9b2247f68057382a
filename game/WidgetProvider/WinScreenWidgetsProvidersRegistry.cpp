#include "game/WidgetProvider/WinScreenWidgetsProvidersRegistry.hpp"

#include <algorithm>
#include <vector>

#include "base/Exceptions.hpp"

namespace game {

void WinScreenWidgetsProvidersRegistry::Register(std::shared_ptr<IWidgetWrappersProvider> wp) {
    if (!wp) throw base::ArgumentNullException("wp");
    _widgetWrappersProviders.push_back(std::move(wp));
}

WinScreenWidgetWrappers WinScreenWidgetsProvidersRegistry::GetWidgetsWrappers(GameMode gameMode) const {
    WinScreenWidgetWrappers wrappers;
    for (const auto& provider : _widgetWrappersProviders) provider->ProvideWidgetsWrappers(gameMode, wrappers);
    // An empty entry is no card; dropping it keeps the sort and the screen free of null checks.
    std::erase(wrappers, nullptr);
    std::stable_sort(wrappers.begin(), wrappers.end(),
                     [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    return wrappers;
}

}  // namespace game
