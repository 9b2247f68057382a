/*
 * Builds the ring bar in code as a small tree of objects: track, fill, two caps and a label, each
 * centred on the root. All sizes derive from one side length and one divisor, so that the caps are
 * as wide as the ring is thick. The root stays inactive during assembly, and the bar component
 * receives its references last, just before the root is switched on.
 */
#include "modules/uielements/UI/RoundedProgressBar/RoundedProgressBarTemplate.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/uielements/UI/RoundedProgressBar/RoundedProgressBar.hpp"

namespace uielements {

namespace {

constexpr float kSize = 240;
// Must match the divisor in `RoundedProgressBar::UpdateSize`, or the caps stop fitting the ring
// after a resize.
constexpr float kCapDivisor = 11.33333f;

engine::RectTransform* Centred(engine::GameObject* object, float size) {
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({size, size});
    return rect;
}

// The sprites are drawn white so that the theme colour stored under `key` tints them unchanged.
engine::Image* ThemedImage(engine::GameObject* object, std::shared_ptr<engine::Sprite> sprite, const char* key) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    object->AddComponent<themes::ThemedColorCommon>(key, true, image);
    return image;
}

}  // namespace

RoundedProgressBar* RoundedProgressBarTemplate::Build(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create(Name, parent);
    root->SetActive(false);  // wakes once every reference is set
    Centred(root, kSize);
    // `UpdateSize` reads this minimum width back as the side of the square.
    root->AddComponent<engine::LayoutElement>()->SetMinWidth(kSize);

    const float cap = kSize / kCapDivisor;
    const int ringPixels = 256;
    // In sprite pixels: 256 / 11.33333 is about 22.6, which shrinks to about 21.2 units when the
    // sprite is shown at 240, the same as `cap`.
    const float thickness = ringPixels / kCapDivisor;

    auto* back = engine::GameObject::Create("Back", root);
    auto* backRect = Centred(back, kSize);
    ThemedImage(back, engine::SpriteFactory::Ring(ringPixels, thickness, engine::Color::White()), "Separator");

    auto* progress = engine::GameObject::Create("Progress", root);
    auto* progressRect = Centred(progress, kSize);
    auto* fill =
        ThemedImage(progress, engine::SpriteFactory::Ring(ringPixels, thickness, engine::Color::White()), "MainColor");
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    fill->SetFillOrigin(engine::Image::kRadialTop);
    // Clockwise from the top matches the negative rotation in `SetProgress`, so the moving cap
    // stays on the end of the fill.
    fill->SetFillClockwise(true);

    // Both caps sit on the ring at the top; the moving one turns about the bar's centre, which
    // its pivot marks, a ring radius below its own centre.
    const float pivotY = 0.5f - (kCapDivisor / 2 - 0.5f);
    auto* fixedCap = engine::GameObject::Create("Static", root);
    auto* fixedRect = Centred(fixedCap, cap);
    // The pivot is counted in cap heights and comes to about -4.67. It lies 5.17 caps, or 109.4
    // units, below the cap's centre: the outer radius of 120 less half the ring's thickness. Being
    // relative, it still holds when `UpdateSize` changes the cap.
    fixedRect->SetPivot({0.5f, pivotY});
    ThemedImage(fixedCap, engine::SpriteFactory::Circle(64, engine::Color::White()), "MainColor");
    auto* movingCap = engine::GameObject::Create("Dynamic", root);
    auto* movingRect = Centred(movingCap, cap);
    movingRect->SetPivot({0.5f, pivotY});
    ThemedImage(movingCap, engine::SpriteFactory::Circle(64, engine::Color::White()), "MainColor");

    auto* text = engine::GameObject::Create("Value", root);
    // 192 units wide, just inside the ring's inner diameter of about 197.6.
    Centred(text, kSize * 0.8f);
    auto* label = text->AddComponent<engine::Label>();
    label->SetFont(engine::Font::Default());
    label->SetFontStyle(engine::kFontBold);
    label->SetAlignment(engine::TextAlignment::Center);
    label->SetFontSize(kSize * 0.3f);
    label->SetRaycastTarget(false);
    text->AddComponent<themes::ThemedColorCommon>("Label", true, label);

    auto* bar = root->AddComponent<RoundedProgressBar>();
    bar->_back = backRect;
    bar->_progress = progressRect;
    bar->_static = fixedRect;
    bar->_dynamic = movingRect;
    bar->_progressImage = fill;
    bar->_value = label;
    bar->_isFontSizeAdjusting = true;
    // `Awake` runs now and sets the bar to 0, which needs the references above.
    root->SetActive(true);
    return bar;
}

void RoundedProgressBarTemplate::Register() {
    engine::Resources::RegisterTemplate(Name, [] { return Build()->gameObject(); });
}

}  // namespace uielements
