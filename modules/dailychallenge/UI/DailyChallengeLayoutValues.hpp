#pragma once

#include <filesystem>
#include <string_view>

#include "base/Result.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"

namespace dailychallenge {

// One layout number for phones, one for tablets in portrait and one for tablets in landscape;
// the device and orientation are read at every `Value()`.
template <class T>
struct SerializedValue {
    T _phoneValue{};
    T _tabletPortraitValue{};
    T _tabletLandscapeValue{};

    T Value() const {
        if (!core::ScreenUtils::IsTablet()) return _phoneValue;
        return core::ScreenUtils::IsLandscape() ? _tabletLandscapeValue : _tabletPortraitValue;
    }
};

using SerializedInt = SerializedValue<int>;
using SerializedFloat = SerializedValue<float>;
using SerializedVector2 = SerializedValue<engine::Vector2>;

struct RectTransformSettings {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 sizeDelta{};
    engine::Vector2 anchoredPosition{};
};

struct SerializedRectTransform : SerializedValue<RectTransformSettings> {
    // Copies anchors, pivot, size and position, in that order.
    void Apply(engine::RectTransform& target) const {
        const RectTransformSettings v = Value();
        target.SetAnchorMin(v.anchorMin);
        target.SetAnchorMax(v.anchorMax);
        target.SetPivot(v.pivot);
        target.SetSizeDelta(v.sizeDelta);
        target.SetAnchoredPosition(v.anchoredPosition);
    }
};

// The month page's spacing per device class (a settings asset each, "<name>.json" in the
// settings folder); all values in layout units, multipliers of the day cell's side.
struct DailyChallengeMonthContentLayoutSettings {
    static constexpr std::string_view PhoneAsset = "DailyChallengeMonthContentLayoutSettingsPhone.json";
    static constexpr std::string_view TabletAsset = "DailyChallengeMonthContentLayoutSettingsTablet.json";

    float TopPaddingMultiplier = 0.5f;
    float BottomPaddingsMultiplier = 0.5f;
    float SpaceAfterMonthInfo = 12;
    float SpaceAfterMonthShortPanel = 8;
    float BetweenRowsMultiplier = 0.3f;
    float ButtonHeight = 50;
    float TabBarHeight = 56;

    // Missing keys keep their defaults; a value that is no finite number of 0..10000 fails.
    [[nodiscard]] static base::Result<DailyChallengeMonthContentLayoutSettings> Parse(std::string_view json);
    [[nodiscard]] static base::Result<DailyChallengeMonthContentLayoutSettings> Load(const std::filesystem::path& path);
    // The shipped asset of the device class, or the defaults when it cannot be read.
    static DailyChallengeMonthContentLayoutSettings ForDevice(bool tablet);
};

}  // namespace dailychallenge
