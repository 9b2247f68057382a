#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Object.hpp"
#include "base/Result.hpp"
#include "engine/render/Color.hpp"
#include "modules/localization/Parts/Fonts/LabelFonts.hpp"

namespace uielements {

class IZellButtonAnimation;

enum class ZellButtonState : std::int32_t { None = 0, Normal = 1, Pressed = 2, Disabled = 3 };

// The three colours of an animated button in one state.
class ZellButtonColors {
public:
    engine::Color Background{1, 1, 1, 0};
    engine::Color Shadow{1, 1, 1, 0};
    engine::Color Text{1, 1, 1, 0};

    ZellButtonColors() = default;
    ZellButtonColors(engine::Color background, engine::Color shadow, engine::Color text)
        : Background(background), Shadow(shadow), Text(text) {}
};

// One size class of the animated button.
class ZellButtonLayout : public virtual base::Object {
public:
    enum class ButtonLayoutType : std::int32_t { None = 0, Small = 1, Medium = 2, Large = 3 };

    ButtonLayoutType Layout = ButtonLayoutType::Large;
    int Height = 50;
    int TextHeight = 22;
    int TextPadding = 24;
    float BackgroundPixelPerUnitMultiplier = 1;
    float ShadowPixelPerUnitMultiplier = 1;
    localization::ProjectFontStyle FontStyle = localization::ProjectFontStyle::BodyBlack;
};
using ButtonLayoutType = ZellButtonLayout::ButtonLayoutType;

// One colour style of the animated button; its colours come from the current theme by key and
// are cached per theme index, shared by every button of the style.
class ZellButtonStyle : public virtual base::Object {
public:
    enum class ButtonStyle : std::int32_t { None = 0, Filled = 1, Elevated = 2, Tonal = 3, Text = 4 };

    struct ButtonColorsData {
        std::string BackgroundColorKey;
        std::string TextColorKey;
        std::string ShadowColorKey;  // may be empty: the style has no shadow colour
    };

    ButtonStyle Style = ButtonStyle::None;
    ButtonColorsData NormalColors;
    bool UseNormalColorsWithAlpha = true;
    float PressedColorsAlpha = 0.8f;
    ButtonColorsData PressedColors;
    ButtonColorsData DisabledColors;

    // Run-time cache.
    std::map<ZellButtonState, std::shared_ptr<ZellButtonColors>> ButtonColorsCached;
    int CachedTheme = -1;

    virtual const ButtonColorsData& GetButtonColorsData(ZellButtonState state) const;
    // The same object for a state until the theme index changes.
    virtual std::shared_ptr<ZellButtonColors> GetButtonColors(ZellButtonState state, int actualTheme);
};
using ButtonStyle = ZellButtonStyle::ButtonStyle;

// Their use belongs to the emoji elements; kept here so the settings read whole.
class UiElementsEmojisAssetSettings {
public:
    std::string BaseEmojiTemplate;
    std::map<std::string, std::string> EmojisTemplates;  // emoji id -> template name
};

class UiElementsControllerAssetSettings : public virtual base::Object {
public:
    UiElementsEmojisAssetSettings Emojis;
    std::vector<std::shared_ptr<ZellButtonLayout>> ButtonLayouts;
    std::vector<std::shared_ptr<ZellButtonStyle>> ButtonStyles;
    bool EnableSegmentedControlsScaleAnimation = true;

    // The first entry of the type, or null.
    std::shared_ptr<ZellButtonLayout> GetButtonLayouts(ButtonLayoutType buttonLayoutType) const;
    std::shared_ptr<ZellButtonStyle> GetButtonStyle(ButtonStyle buttonStyle) const;

    // The shipped asset is content/uielements/UiElementsSettings.json:
    //   {"ButtonLayouts": [{"Layout": "Large", "Height": 50, "TextHeight": 22, "TextPadding": 24,
    //                       "BackgroundPixelPerUnitMultiplier": 1, "ShadowPixelPerUnitMultiplier": 1,
    //                       "FontStyle": "BodyBlack"}],
    //    "ButtonStyles": [{"Style": "Filled", "NormalColors": {"BackgroundColorKey": "...", "TextColorKey": "...",
    //                      "ShadowColorKey": "..."}, "UseNormalColorsWithAlpha": true, "PressedColorsAlpha": 0.8,
    //                      "PressedColors": {...}, "DisabledColors": {...}}],
    //    "EnableSegmentedControlsScaleAnimation": true,
    //    "Emojis": {"BaseEmojiTemplate": "...", "EmojisTemplates": {"id": "template"}}}
    // Missing fields keep their defaults; a malformed file or entry fails with a message naming it.
    [[nodiscard]] static base::Result<std::shared_ptr<UiElementsControllerAssetSettings>> Parse(std::string_view json,
                                                                                                std::string_view name);
    [[nodiscard]] static base::Result<std::shared_ptr<UiElementsControllerAssetSettings>> Load(
        const std::filesystem::path& file);
    // content/uielements/UiElementsSettings.json.
    [[nodiscard]] static base::Result<std::shared_ptr<UiElementsControllerAssetSettings>> LoadShipped();
};

// The elements service, bound once in the project context.
class UiElementsController : public virtual base::Object {
public:
    UiElementsController(std::shared_ptr<UiElementsControllerAssetSettings> settings,
                         std::shared_ptr<IZellButtonAnimation> buttonAnimation);
    explicit UiElementsController(std::shared_ptr<UiElementsControllerAssetSettings> settings);

    const std::shared_ptr<UiElementsControllerAssetSettings>& Settings() const noexcept { return settings_; }
    const std::shared_ptr<IZellButtonAnimation>& ButtonAnimation() const noexcept { return buttonAnimation_; }

private:
    std::shared_ptr<UiElementsControllerAssetSettings> settings_;
    std::shared_ptr<IZellButtonAnimation> buttonAnimation_;
};

}  // namespace uielements
