/*
 * Builds the splash window's object tree in code, for phones and tablets, and registers both
 * builders. BuildView makes the root, the touch-blocking background and the icon's group;
 * BuildIcon fills that group with pieces made by Tile. The animation switch travels from Register
 * into both the group's starting alpha and the view's flag, and the two have to agree.
 */
#include "game/UI/Windows/SplashWindow/SplashWindowTemplates.hpp"

#include <string>

#include "base/Event.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Elements/ThemedBackgroundGradient.hpp"
#include "game/UI/Themes/GameThemeSettings.hpp"
#include "game/UI/Windows/SplashWindow/SplashWindow.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"

namespace game {

namespace {

// Makes a square image with rounded corners, centred on `position`. The tint counts only when
// `colorKey` is null; otherwise the theme decides the colour.
engine::Image* Tile(engine::GameObject* parent, const std::string& name, float side, engine::Vector2 position,
                    float radius, const char* colorKey, engine::Color tint = engine::Color::White()) {
    auto* object = GameUiKit::Child(name, parent);
    auto* rect = GameUiKit::Rect(object);
    rect->SetSizeDelta({side, side});
    rect->SetAnchoredPosition(position);
    auto* image = object->AddComponent<engine::Image>();
    // Two corners of twice the radius take radius * 4 pixels, and the extra 8 leave a thin middle
    // to stretch. A radius of 19 gives 84 pixels, 76 of them for corners.
    const int pixels = static_cast<int>(radius * 4 + 8);
    auto sprite = engine::SpriteFactory::RoundedRect(pixels, pixels, radius * 2, engine::Color::White());
    // Drawn at twice its size, so the corners stay smooth on large screens.
    image->SetSprite(engine::Sprite::Create(sprite->texture(), 200, sprite->border()));
    image->SetType(engine::Image::Type::Sliced);
    image->SetRaycastTarget(false);
    if (colorKey) GameUiKit::Themed(image, colorKey);
    else image->SetColor(tint);
    return image;
}

// The app icon: a rounded tile in the accent colour over a soft shadow, holding a 3 x 3 grid of
// cells; the middle cell carries a number, as a board's cell does.
engine::GameObject* BuildIcon(engine::GameObject* parent, float side) {
    auto* icon = GameUiKit::Child("Icon", parent);
    GameUiKit::Rect(icon)->SetSizeDelta({side, side});
    const float radius = side * 0.23f;
    // The shadow is added before the tile so that it lies beneath it, and it is moved down by 3%
    // of the side to show below the tile's edge.
    Tile(icon, "Shadow", side, {0, -side * 0.03f}, radius, nullptr, engine::Color::Rgba(20, 40, 90, 38));
    Tile(icon, "Tile", side, {0, 0}, radius, "MainColor");
    // For a side of 360 the cell is 79.2, the gap 18 and the step 97.2. The grid then spans 273.6
    // and leaves a margin of 43.2 on every side.
    const float cell = side * 0.22f, gap = side * 0.05f, step = cell + gap;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const bool middle = row == 1 && column == 1;
            // Offsets run from the icon's centre with y pointing up, so row 0 is the top one: row
            // 0, column 2 lands at (step, step).
            const engine::Vector2 at{static_cast<float>(column - 1) * step, static_cast<float>(1 - row) * step};
            const engine::Color shade = middle ? engine::Color::White() : engine::Color::Rgba(255, 255, 255, 92);
            auto* cellImage =
                Tile(icon, "Cell" + std::to_string(row * 3 + column), cell, at, cell * 0.24f, nullptr, shade);
            // Only the middle cell, Cell4, goes on to get a number.
            if (!middle) continue;
            auto* number = GameUiKit::Child("Number", cellImage->gameObject());
            GameUiKit::Stretch(number);
            auto* label = GameUiKit::MakeLabel(number, cell * 0.78f, true, engine::TextAlignment::Center, "MainColor");
            label->SetText("7");
            label->SetEnableWordWrapping(false);
        }
    return icon;
}

engine::GameObject* BuildView(bool tablet, bool enableAnimation) {
    auto* root =
        GameUiKit::Child(tablet ? SplashWindowTemplates::ViewTablet : SplashWindowTemplates::ViewPhone, nullptr);
    // Kept inactive while it is put together, so the view does not go live before its fields are
    // set.
    root->SetActive(false);
    GameUiKit::Stretch(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    root->AddComponent<engine::CanvasGroup>();

    auto* background = GameUiKit::Child("Background", root);
    GameUiKit::Stretch(background);
    auto* backgroundImage = background->AddComponent<engine::Image>();
    // The splash takes every touch, so nothing below it reacts while the app starts.
    backgroundImage->SetRaycastTarget(true);
    background->AddComponent<ThemedBackgroundGradient>()->image = backgroundImage;

    // The icon's group starts clear: the animation fades it in.
    auto* iconParent = GameUiKit::Child("IconParent", root);
    GameUiKit::Rect(iconParent)->SetSizeDelta({tablet ? 300.0f : 360.0f, tablet ? 300.0f : 360.0f});
    auto* group = iconParent->AddComponent<engine::CanvasGroup>();
    // PlayShow leaves the alpha alone when the animation is off, so the icon must then start
    // opaque or it would stay invisible.
    group->SetAlpha(enableAnimation ? 0.0f : 1.0f);
    group->SetInteractable(false);
    // The icon lets touches through to the background, which catches them.
    group->SetBlocksRaycasts(false);
    BuildIcon(iconParent, tablet ? 300.0f : 360.0f);

    // The view gets the group, not the icon itself, so fading and scaling the group carries every
    // tile and the number along.
    auto* view = root->AddComponent<SplashWindowView>();
    view->_iconParent = group;
    view->_enableAnimation = enableAnimation;
    root->SetActive(true);
    return root;
}

}  // namespace

// The switch is captured by value because the builders can run after this call has returned.
void SplashWindowTemplates::Register(ui::UiSceneSettings& settings, bool enableAnimation) {
    GameUiKit::Register();
    ui::RegisterWindow<SplashWindowView>(settings,
                                         {.phone = [enableAnimation] { return BuildView(false, enableAnimation); },
                                          .tablet = [enableAnimation] { return BuildView(true, enableAnimation); },
                                          .phoneName = ViewPhone,
                                          .tabletName = ViewTablet});
}

}  // namespace game
