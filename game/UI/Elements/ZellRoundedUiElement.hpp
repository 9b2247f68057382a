#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "base/Result.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"

namespace game {

enum class ButtonRounding : std::int32_t { None = 0, Top = 1, Bottom = 2, Around = 3 };

// The sprites every rounded element shares: a plain pixel, a shape rounded at its top corners and
// one rounded all round, drawn in code in white (the image's colour tints them). Settings asset
// "ZellRoundedUiElementAsset.json" (content/settings): {"CornerRadius": 16, "PixelsPerUnit": 2}.
class ZellRoundedUiElementAsset {
public:
    std::shared_ptr<engine::Sprite> PixelSprite;
    std::shared_ptr<engine::Sprite> RoundedTopSprite;
    std::shared_ptr<engine::Sprite> RoundedAroundSprite;
    float PixelsPerUnit = 1;
    // The corner radius in canvas units, as the sprites are drawn at `PixelsPerUnit`.
    float CornerRadius = 16;

    static std::shared_ptr<ZellRoundedUiElementAsset> Create(float cornerRadius, float pixelsPerUnit);
    [[nodiscard]] static base::Result<std::shared_ptr<ZellRoundedUiElementAsset>> Parse(std::string_view json,
                                                                                        std::string_view name);
    [[nodiscard]] static base::Result<std::shared_ptr<ZellRoundedUiElementAsset>> Load(
        const std::filesystem::path& file);
    // The shipped asset, loaded once; the built-in shape when the file cannot be read.
    static const std::shared_ptr<ZellRoundedUiElementAsset>& Shipped();
};

// Gives a background image one of four corner shapes.
class ZellRoundedUiElement : public engine::Component {
public:
    std::shared_ptr<ZellRoundedUiElementAsset> _scriptableObject;
    engine::Ref<engine::Image> _spriteBackground;

    ButtonRounding Rounding() const noexcept { return _rounding; }
    // Stores and applies at once; a value outside the four shapes is an out-of-range error.
    void SetRounding(ButtonRounding rounding);
    // Sets the stored value without applying it (for templates, before the object wakes).
    void SetRoundingWithoutApply(ButtonRounding rounding) { _rounding = rounding; }

protected:
    void Awake() override;

private:
    void Apply();
    ButtonRounding _rounding = ButtonRounding::None;
};

}  // namespace game
