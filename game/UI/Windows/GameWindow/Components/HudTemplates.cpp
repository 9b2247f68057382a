/*
 * Builds the hint button, the swap button and the user's hand as scene objects in code and
 * registers the builders as templates. Both buttons start from one root with a clear touch area,
 * then get an enabled and a disabled look that differ in colour keys but share one drawing
 * function. Each builder switches its root off first, adds and binds the behaviour, and switches
 * the root on last, so the behaviour has its parts before the object goes active. Apart from the
 * touch area, the button graphics leave raycasts alone.
 */
#include "game/UI/Windows/GameWindow/Components/HudTemplates.hpp"

#include <string>
#include <string_view>

#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/Game/Constants.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Windows/GameWindow/Components/DraggableHandNumber.hpp"
#include "game/UI/Windows/GameWindow/Components/HintBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Components/SwapBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Components/UserNumbersHandBehaviour.hpp"
#include "game/UI/Windows/GameWindow/Hand/HandTileTemplate.hpp"

namespace game {

namespace {

constexpr float kSize = HudTemplates::ButtonSize;
// Outline radius in canvas units; BuildHintButton converts it to sprite pixels.
constexpr float kCornerRadius = 44;

// The colours of one look: the button's face and what is drawn on it.
struct Look {
    // Becomes the name of the look's child object; the two fields below are theme colour keys.
    const char* name;
    std::string_view face;
    std::string_view ink;
};
constexpr Look kEnabled{"Active", "button_tonal_background", "ZellBlue"};
constexpr Look kDisabled{"Inactive", "button_disabled_background", "button_disabled_text"};

// Only the pressed state differs from white, so highlight and selection cause no change of tint.
engine::ColorBlock PressTint() {
    engine::ColorBlock colors;
    colors.normalColor = engine::Color::White();
    colors.highlightedColor = engine::Color::White();
    colors.selectedColor = engine::Color::White();
    colors.pressedColor = engine::Color::Rgba(205, 205, 212);
    // The disabled look is its own layer; the tint leaves it as drawn.
    colors.disabledColor = engine::Color::White();
    colors.fadeDuration = 0.08f;
    return colors;
}

// Adds one coloured part to a look. Callers pass white sprites and leave the colour to the theme
// key; the part takes no raycasts, so it can't catch a tap meant for the touch area.
engine::Image* Shape(engine::GameObject* parent, const char* name, std::shared_ptr<engine::Sprite> sprite,
                     engine::Vector2 size, engine::Vector2 position, std::string_view colorKey) {
    auto* object = GameUiKit::Child(name, parent);
    auto* rect = GameUiKit::Rect(object);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetRaycastTarget(false);
    GameUiKit::Themed(image, colorKey);
    return image;
}

engine::Image* Face(engine::GameObject* look, std::string_view colorKey) {
    auto* image = Shape(look, "Face", engine::SpriteFactory::RoundedRect(96, 96, 28, engine::Color::White()),
                        {kSize, kSize}, {0, 0}, colorKey);
    // The 96 pixel sprite is drawn 168 units wide; stretched as a whole, its corners would grow
    // with it.
    image->SetType(engine::Image::Type::Sliced);
    return image;
}

// A bulb: a round glass over a two-ringed base.
void DrawBulb(engine::GameObject* look, std::string_view ink) {
    const auto white = engine::Color::White();
    // With centred pivots the glass spans -18 to 46 and the neck -34 to -10, so they overlap by 8
    // and read as one body. The base spans -45 to -35, which leaves a gap of 1 below the neck as
    // the ring line.
    Shape(look, "Glass", engine::SpriteFactory::Circle(128, white), {64, 64}, {0, 14}, ink);
    Shape(look, "Neck", engine::SpriteFactory::RoundedRect(64, 48, 10, white), {30, 24}, {0, -22}, ink);
    Shape(look, "Base", engine::SpriteFactory::RoundedRect(64, 32, 12, white), {26, 10}, {0, -40}, ink);
}

// Two arrows that cross: a hand tile going out and a new one coming in.
void DrawArrows(engine::GameObject* look, std::string_view ink) {
    // The arrows are a single text glyph, not sprites, so the label's font has to contain it. The
    // signature matches DrawBulb, as BuildLook takes either one.
    auto* object = GameUiKit::Child("Arrows", look);
    GameUiKit::Rect(object)->SetSizeDelta({kSize, kSize});
    auto* label = GameUiKit::MakeLabel(object, 92, true, engine::TextAlignment::Center, ink);
    label->SetEnableWordWrapping(false);
    label->SetText("\u21C4");
}

// Makes one full-size layer, with the face created before the drawing. The canvas group it returns
// is what a behaviour uses to fade the whole layer at once.
engine::CanvasGroup* BuildLook(engine::GameObject* root, const Look& look,
                               void (*draw)(engine::GameObject*, std::string_view)) {
    auto* object = GameUiKit::Child(look.name, root);
    GameUiKit::Stretch(object);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Face(object, look.face);
    draw(object, look.ink);
    return group;
}

// Returns the root still inactive and hands the button back through `button`. The caller must bind
// its behaviour and then activate the root, or the template stays switched off.
engine::GameObject* BuildRoot(const char* name, engine::Button*& button) {
    auto* root = GameUiKit::Child(name, nullptr);
    root->SetActive(false);
    GameUiKit::Rect(root)->SetSizeDelta({kSize, kSize});
    // The touch area: clear, the size of the button.
    auto* hit = GameUiKit::Child("TouchArea", root);
    GameUiKit::Stretch(hit);
    auto* hitImage = hit->AddComponent<engine::Image>();
    hitImage->SetSprite(engine::SpriteFactory::RoundedRect(96, 96, 28, engine::Color::White()));
    hitImage->SetType(engine::Image::Type::Sliced);
    // Clear but still a raycast target: the image is there to receive taps, while the looks above
    // it do the drawing.
    hitImage->SetColor(engine::Color::Clear());
    hitImage->SetRaycastTarget(true);
    button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(hitImage);
    button->SetColors(PressTint());
    return root;
}

engine::GameObject* BuildHintButton() {
    engine::Button* button = nullptr;
    auto* root = BuildRoot(HudTemplates::HintButton, button);
    HintBehaviour::Visuals visuals;
    visuals.HintButton = button;
    visuals.ActiveVisual = BuildLook(root, kEnabled, DrawBulb);
    visuals.InactiveVisual = BuildLook(root, kDisabled, DrawBulb);

    // The outline shown while a hint is on.
    auto* stroke = GameUiKit::Child("Stroke", root);
    auto* strokeRect = GameUiKit::Rect(stroke);
    strokeRect->SetSizeDelta({kSize + 12, kSize + 12});
    auto* strokeImage = stroke->AddComponent<engine::Image>();
    // The radius is scaled from canvas units to sprite pixels: the outline is 168 + 12 = 180 units
    // wide and its sprite 112 pixels, so 44 * 112 / 180 gives about 27.4. The fill is clear, which
    // leaves only the 6 pixel border visible.
    strokeImage->SetSprite(engine::SpriteFactory::RoundedRect(112, 112, kCornerRadius * 112 / (kSize + 12),
                                                              engine::Color::Clear(), 6, engine::Color::White()));
    strokeImage->SetType(engine::Image::Type::Sliced);
    strokeImage->SetRaycastTarget(false);
    GameUiKit::Themed(strokeImage, "ZellBlue");
    visuals.ButtonStroke = stroke->AddComponent<engine::CanvasGroup>();
    // Starts invisible but active, so the behaviour can show the outline through alpha alone.
    visuals.ButtonStroke->SetAlpha(0);
    visuals.ButtonStroke->SetBlocksRaycasts(false);

    // The counter at the top-right corner: a round back with the number, or the ad mark.
    auto* counter = GameUiKit::Child("Counter", root);
    auto* counterRect = GameUiKit::Rect(counter);
    counterRect->SetSizeDelta({64, 64});
    // The offset is 84 - 16 = 68 on both axes. With centred anchors the 64 unit badge reaches from
    // 36 to 100 and so sticks out 16 units past the button's edge at 84.
    counterRect->SetAnchoredPosition({kSize / 2 - 16, kSize / 2 - 16});
    auto* back = GameUiKit::Child("CounterBack", counter);
    GameUiKit::Stretch(back);
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->SetSprite(engine::SpriteFactory::Circle(128, engine::Color::White()));
    backImage->SetRaycastTarget(false);
    GameUiKit::Themed(backImage, "ZellRed");
    visuals.CounterBack = back->AddComponent<engine::CanvasGroup>();
    visuals.CounterBack->SetBlocksRaycasts(false);
    auto* count = GameUiKit::Child("CounterText", counter);
    GameUiKit::Stretch(count);
    visuals.CounterText = GameUiKit::MakeLabel(count, 36, true, engine::TextAlignment::Center, "CalloutText");
    visuals.CounterText->SetEnableWordWrapping(false);
    visuals.CounterTextCanvasGroup = count->AddComponent<engine::CanvasGroup>();
    visuals.CounterTextCanvasGroup->SetBlocksRaycasts(false);
    auto* ad = GameUiKit::Child("AdText", counter);
    GameUiKit::Stretch(ad);
    // A play mark: the hint is paid by watching an ad.
    visuals.AdText = GameUiKit::MakeLabel(ad, 30, true, engine::TextAlignment::Center, "CalloutText");
    visuals.AdText->SetEnableWordWrapping(false);
    visuals.AdText->SetText("\u25B6");
    // Number and ad mark fill the same rectangle, so the mark starts disabled to keep the two from
    // being drawn over each other.
    visuals.AdText->SetEnabled(false);
    visuals.AdTextCanvasGroup = ad->AddComponent<engine::CanvasGroup>();
    visuals.AdTextCanvasGroup->SetBlocksRaycasts(false);
    // Listing the parent is enough: back, number and ad mark are its children and go on and off
    // with it. It starts off, so no badge shows until the behaviour asks for one.
    visuals.CounterObjects = {counter};
    counter->SetActive(false);

    // Bound last, once every field of `visuals` that this builder sets is filled, and before the
    // root goes active.
    root->AddComponent<HintBehaviour>()->Bind(visuals);
    root->SetActive(true);
    return root;
}

engine::GameObject* BuildSwapButton() {
    engine::Button* button = nullptr;
    auto* root = BuildRoot(HudTemplates::SwapButton, button);
    auto* active = BuildLook(root, kEnabled, DrawArrows);
    auto* inactive = BuildLook(root, kDisabled, DrawArrows);
    root->AddComponent<SwapBehaviour>()->Bind(button, active, inactive, "", nullptr);
    root->SetActive(true);
    return root;
}

// The places start in a row; the game screen's layout moves them to its hand rectangles.
engine::GameObject* BuildUserHand() {
    auto* root = GameUiKit::Child(HudTemplates::UserHand, nullptr);
    root->SetActive(false);
    GameUiKit::Stretch(root);
    std::vector<engine::RectTransform*> places;
    std::vector<IHandNumber*> numbers;
    constexpr int kTiles = Constants::Game::LetterHandSize;
    for (int i = 0; i < kTiles; ++i) {
        DraggableNumber* tile = HandTileTemplate::Create(root);
        // A tile that can't be created is left out of both lists, so `places` and `numbers` keep
        // equal length and matching order.
        if (tile == nullptr) continue;
        engine::RectTransform* place = tile->HandContainer();
        place->gameObject()->SetName("HandPlace_" + std::to_string(i));
        // Centres the row around zero in steps of a tile plus a gap of 24. Dividing by 2.0f keeps
        // the half step for even counts: four tiles would sit at -1.5, -0.5, 0.5 and 1.5 steps,
        // five at -2 to 2.
        place->SetAnchoredPosition(
            {(static_cast<float>(i) - (kTiles - 1) / 2.0f) * (HandTileTemplate::TileSize + 24), 0});
        places.push_back(place);
        numbers.push_back(DraggableHandNumber::Attach(*tile));
    }
    root->AddComponent<UserNumbersHandBehaviour>()->Bind(std::move(places), std::move(numbers));
    root->SetActive(true);
    return root;
}

}  // namespace

void HudTemplates::Register() {
    // BuildUserHand creates its tiles through HandTileTemplate, so that template is registered
    // along with the three here.
    HandTileTemplate::Register();
    engine::Resources::RegisterTemplate(HintButton, BuildHintButton);
    engine::Resources::RegisterTemplate(SwapButton, BuildSwapButton);
    engine::Resources::RegisterTemplate(UserHand, BuildUserHand);
}

}  // namespace game
