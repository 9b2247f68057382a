/*
 * Ties the daily theme colour keys to their text names and theme colours, and converts rectangles
 * between viewport fractions and canvas placement. Name lookup, parsing and the options list all
 * read one table indexed by the key's numeric value. GetRectCorners yields a corner pair in the
 * form SetRectByCorners takes.
 */
#include "modules/dailychallenge/UI/DailyChallengeTheme.hpp"

#include <cmath>

#include "engine/render/Camera.hpp"
#include "modules/themes/ThemeManager.hpp"

namespace dailychallenge {

namespace {
constexpr std::string_view kColorNames[] = {
#define DC_NAME(name) #name,
    DC_THEME_COLOR_KEYS(DC_NAME)
#undef DC_NAME
};
// Checks the count only; the order must match the enum too, because ToString indexes by key value
// and parsing casts the index back.
static_assert(std::size(kColorNames) == kDailyThemeColorKeyCount);
}  // namespace

std::string_view ToString(DailyThemeColorKey key) noexcept {
    const auto index = static_cast<std::size_t>(key);
    return index < std::size(kColorNames) ? kColorNames[index] : std::string_view();
}

// Linear, case-sensitive search; an unknown name gives nullopt.
std::optional<DailyThemeColorKey> ParseDailyThemeColorKey(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kColorNames); ++i)
        if (kColorNames[i] == name) return static_cast<DailyThemeColorKey>(i);
    return std::nullopt;
}

const std::array<DailyThemeColorKey, kDailyThemeColorKeyCount>& AllDailyThemeColorKeys() {
    // Built once, on the first call; callers share the same array by reference.
    static const auto keys = [] {
        std::array<DailyThemeColorKey, kDailyThemeColorKeyCount> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<DailyThemeColorKey>(i);
        return all;
    }();
    return keys;
}

std::vector<std::string> ThemedColorDaily::GetOptions() const {
    std::vector<std::string> options = ThemedColorBase::GetOptions();
    for (std::string_view name : kColorNames) options.emplace_back(name);
    return options;
}

engine::Color DailyColor(DailyThemeColorKey key, engine::Color fallback) {
    themes::Color color;
    if (!themes::ThemeManager::GetColorStatic(std::string(ToString(key)), color)) return fallback;
    return color;
}

void DailyChallengeUiUtils::SetRectByCorners(const std::array<engine::Vector2, 2>& corners,
                                             engine::Vector2& anchoredPosition, engine::Vector2& sizeDelta,
                                             engine::Vector2 rootSize) {
    const engine::Vector2 c0 = corners[0], c1 = corners[1];
    // Midpoint measured from the root's centre: with width 1000 and x corners 0.2 and 0.5, 350 -
    // 500 gives -150, and the width below is 300.
    anchoredPosition = {rootSize.x * (c0.x + c1.x) / 2 - rootSize.x / 2,
                        rootSize.y * (c0.y + c1.y) / 2 - rootSize.y / 2};
    // The absolute value lets the corners come in either order.
    sizeDelta = {std::abs(rootSize.x * (c1.x - c0.x)), std::abs(rootSize.y * (c1.y - c0.y))};
}

std::array<engine::Vector2, 2> DailyChallengeUiUtils::GetRectCorners(const engine::RectTransform& rect,
                                                                     const engine::Camera* camera, bool isArabic) {
    // Without a camera the result is a zero-size rectangle at the viewport origin.
    if (!camera) return {engine::Vector2{0, 0}, engine::Vector2{0, 0}};
    const auto world = rect.GetWorldCorners();
    const engine::Vector3 a = camera->WorldToViewportPoint(world[0]);
    const engine::Vector3 b = camera->WorldToViewportPoint(world[2]);
    std::array<engine::Vector2, 2> out{engine::Vector2{a.x, a.y}, engine::Vector2{b.x, b.y}};
    if (isArabic)
        for (auto& p : out) p.x = 1 - p.x;
    // Mirroring swaps left and right: x values 0.2 and 0.5 become 0.8 and 0.5, so the first corner
    // may have the larger x.
    return out;
}

}  // namespace dailychallenge
