/*
 * Filters the wrapped detector's answers through a map keyed by screen width and height, so each
 * orientation of a device has its own remembered area.
 */
#include "modules/core/Screen/SafeAreaMinSizeDetector.hpp"

#include "base/Exceptions.hpp"
#include "engine/core/Screen.hpp"

namespace core {
namespace {

bool MatchesScreenOrientation(const engine::Rect& area, int width, int height) {
    // A square screen counts as portrait here, and a square area matches only that case.
    if (height >= width) return area.width <= area.height;
    return area.width > area.height;
}

}  // namespace

SafeAreaMinSizeDetector::SafeAreaMinSizeDetector(std::shared_ptr<ISafeAreaDetector> safeAreaDetector)
    : _safeAreaDetector(std::move(safeAreaDetector)) {
    if (!_safeAreaDetector) throw base::ArgumentNullException("safeAreaDetector");
}

engine::Rect SafeAreaMinSizeDetector::SafeArea(bool force) {
    const engine::Rect area = _safeAreaDetector->SafeArea(force);
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    const bool valid = MatchesScreenOrientation(area, width, height);

    auto stored = _safeAreas.find({width, height});
    if (stored != _safeAreas.end()) {
        // Only height is compared: with 2300 stored, a valid 2250 replaces it, while 2350 is
        // answered with the stored 2300.
        if (valid && area.height < stored->second.height) {
            stored->second = area;
            return area;
        }
        return stored->second;
    }
    // An area of the wrong shape is not stored, since its smaller height could otherwise stick for
    // this size.
    if (valid) _safeAreas.emplace(std::pair{width, height}, area);
    return area;
}

}  // namespace core
