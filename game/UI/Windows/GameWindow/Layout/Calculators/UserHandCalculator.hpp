/*
 * Sets one rectangle per hand place and one for the whole band in the shared builder, then lowers
 * the running `height` below them.
 */
#pragma once

#include "game/UI/Windows/GameWindow/Layout/Calculators/GameScreenLayoutConfig.hpp"
#include "game/UI/Windows/GameWindow/Layout/GameScreenLayoutData.hpp"

namespace game {

// The hand band: one square per hand place, a fixed gap apart, the row centred.
class UserHandCalculator {
public:
    // A negative hand size becomes zero; the cast in Apply would turn it into a huge count.
    UserHandCalculator(float layoutWidth, int letterHandSize)
        : _layoutWidth(layoutWidth), _letterHandSize(letterHandSize < 0 ? 0 : letterHandSize) {}

    void Apply(float& height, GameScreenLayoutData::Builder& builder) const {
        using Config = GameScreenLayoutConfig;
        constexpr float size = Config::NumbersHandHeight;
        constexpr float pitch = Config::NumbersHandHeight + Config::HandNumbersSpace;
        // Count times pitch holds one gap too many, so half a gap comes off: five squares span 5
        // sizes and 4 gaps, and half of that is 2.5 pitches less half a gap.
        const float first = _layoutWidth / 2.0f -
                            (static_cast<float>(_letterHandSize) / 2.0f * pitch - Config::HandNumbersSpace / 2.0f);
        std::vector<engine::Rect>& rects = builder.MutableUserHandLetterRects();
        rects.resize(static_cast<std::size_t>(_letterHandSize));
        for (int i = 0; i < _letterHandSize; ++i)
            rects[static_cast<std::size_t>(i)] = {first + pitch * static_cast<float>(i), height, size, size};
        builder.SetUserHandRect({0, height, _layoutWidth, size});
        height -= size;
    }

private:
    float _layoutWidth;
    int _letterHandSize;
};

}  // namespace game
