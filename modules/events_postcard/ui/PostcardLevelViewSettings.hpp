#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Result.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Color.hpp"

namespace events_postcard {

struct PostcardLevelViewDifficultySetting {
    std::uint32_t Difficulty = 0;
    engine::Color BackgroundColor = engine::Color::White();
    engine::Color MainColor = engine::Color::White();
    engine::Color ProgressBackgroundColor = engine::Color::White();
};

struct PostcardLevelViewBackgroundSettings {
    std::uint32_t BackgroundId = 0;
    // The template placed behind the cell's content.
    std::string TemplateTransform;
};

// How level cells look: scales of the icon by state, the selection pulse, and colours per
// difficulty (the last entry stands for a difficulty without its own).
struct PostcardLevelViewSettings {
    static constexpr const char* AssetType = "PostcardLevelViewSettings";

    engine::Vector3 IconUnlockedScale{1, 1, 1};
    engine::Vector3 IconInProgressScale{0.7f, 0.7f, 1};
    float SelectedAnimationScale = 0.8f;
    float SelectedAnimationDuration = 0.6f;
    std::uint32_t SelectedItemDifficult = 0;
    std::vector<PostcardLevelViewDifficultySetting> Difficulties;
    std::vector<PostcardLevelViewBackgroundSettings> Backgrounds;

    // The entry of `difficulty`, else the last; none when there are no entries.
    const PostcardLevelViewDifficultySetting* Find(std::uint32_t difficulty) const;

    // The settings JSON: {"type": "PostcardLevelViewSettings", "SelectedItemDifficult": 3,
    // "Difficulties": [{"Difficulty": 0, "BackgroundColor": "#RRGGBBAA", ...}], ...}. Keys left
    // out keep their defaults; a malformed text, a wrong type or no difficulty at all fails.
    static base::Result<PostcardLevelViewSettings> FromJson(const std::string& text);
    // What the shipped cells use: four difficulties in the game's own colours.
    static const PostcardLevelViewSettings& Default();
};

}  // namespace events_postcard
