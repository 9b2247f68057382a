#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/UI/Elements/ZellRoundedUiElement.hpp"

namespace game {

// The game's kit of controls as template builders, in the units of the game's canvas (1080 wide
// on a phone). Colours are theme keys, so every control follows the light and the dark theme.
//
//   "GameKit.PrimaryButton"  a filled, rounded button with a title (`ExtendedZellButton`)
//   "GameKit.TonalButton"    the quieter button beside it
//   "GameKit.Toggle"         the sliding switch (`ZellToggleThemed`)
//   "GameKit.Badge"          the number badge (`CounterBadge`), as wide as its number
//   "GameKit.ButtonRow"      a settings row with a title and a chevron (`ButtonMenuItem`)
//   "GameKit.ToggleRow"      a settings row with a title and a switch (`ToggleMenuItem`)
//   "GameKit.InfoRow"        a settings row with a title and a value (`SettingsMenuItem`)
//   "GameKit.LevelLabel"     the number of the next puzzle (`LevelIndexLabel`)
struct GameUiKit {
    static constexpr const char* PrimaryButton = "GameKit.PrimaryButton";
    static constexpr const char* TonalButton = "GameKit.TonalButton";
    static constexpr const char* Toggle = "GameKit.Toggle";
    static constexpr const char* Badge = "GameKit.Badge";
    static constexpr const char* ButtonRow = "GameKit.ButtonRow";
    static constexpr const char* ToggleRow = "GameKit.ToggleRow";
    static constexpr const char* InfoRow = "GameKit.InfoRow";
    static constexpr const char* LevelLabel = "GameKit.LevelLabel";

    static constexpr float kRowHeight = 132;
    static constexpr float kRowInset = 48;

    static void Register();

    // Pieces the screens' own builders share.
    static engine::GameObject* Child(const std::string& name, engine::GameObject* parent);
    static engine::RectTransform* Rect(engine::GameObject* object);
    static engine::RectTransform* Stretch(engine::GameObject* object);
    // Keeps a graphic in the theme's colour of `key`.
    static void Themed(engine::Graphic* graphic, std::string_view key);
    static engine::Label* MakeLabel(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                                    std::string_view colorKey);
    // An image shaped by the shared rounded-element asset.
    static engine::Image* RoundedImage(engine::GameObject* object, ButtonRounding rounding, std::string_view colorKey);
    // A card behind a settings block: a rounded image that stretches over `object`.
    static engine::Image* BlockBackground(engine::GameObject* object);
    // The press tint the kit's buttons share; a disabled button is drawn multiplied by `disabled`.
    static engine::ColorBlock PressTint(engine::Color disabled = engine::Color::Rgba(255, 255, 255, 110));
    // A round close button with a cross, `size` across, its centre at `position` from the
    // parent's top-right corner.
    static engine::Button* RoundCloseButton(engine::GameObject* parent, float size, engine::Vector2 position,
                                            const engine::ColorBlock& colors = PressTint());
};

}  // namespace game
