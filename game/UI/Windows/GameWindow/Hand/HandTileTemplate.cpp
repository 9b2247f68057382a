/*
 * Builds the hand tile's object tree in code and registers it as a template that Create
 * instantiates. The root is the place in the hand; the tile sits under it with its shadow, card,
 * number and touch area. Build adds the components first and then connects them through the two
 * Bind calls, with the place inactive until that is done.
 */
#include "game/UI/Windows/GameWindow/Hand/HandTileTemplate.hpp"

#include <string>

#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/SortingLayers/BaseSortingComponent.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumber.hpp"
#include "game/UI/Windows/GameWindow/Hand/DraggableNumberShadow.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/ui/Utils/EmptyGraphic.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace game {

namespace {

using namespace uielements::template_parts;

constexpr int kSpriteSize = 96;
// Also the width of the slice borders in Card: of the 96 pixels, 26 on each side stay fixed and
// the middle 44 stretch.
constexpr float kCornerRadius = 26;
constexpr float kShadowDrop = 9;
constexpr float kNumberSize = 96;

// A rounded card that slices, so the corners keep their radius at any size. `fill` carries the
// sprite's own alpha; the theme sets only the colour.
std::shared_ptr<engine::Sprite> Card(engine::Color fill) {
    auto sprite = engine::SpriteFactory::RoundedRect(kSpriteSize, kSpriteSize, kCornerRadius, fill);
    return engine::Sprite::Create(sprite->texture(), 100, {kCornerRadius, kCornerRadius, kCornerRadius, kCornerRadius});
}

void Themed(engine::Graphic* graphic, std::string_view key, bool useAlpha) {
    graphic->gameObject()->AddComponent<themes::ThemedColorCommon>(std::string(key), useAlpha, graphic);
}

}  // namespace

engine::GameObject* HandTileTemplate::Build() {
    engine::GameObject* place = Child("HandTilePlace", nullptr);
    // Kept inactive until both Bind calls have run, so that DraggableNumberShadow::Start finds its
    // tile and can subscribe to it.
    place->SetActive(false);
    auto* placeRect = engine::RectTransform::Of(place->transform());
    placeRect->SetSizeDelta({TileSize, TileSize});

    engine::GameObject* tileObject = Child("HandTile", place);
    engine::RectTransform::Of(tileObject->transform())->SetSizeDelta({TileSize, TileSize});
    // The tile draws on its own canvas so that its layer can rise over the board while dragged.
    auto* canvas = tileObject->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    tileObject->AddComponent<engine::GraphicRaycaster>();
    // The resting layer; StartDrag moves the tile to ActiveDraggableNumber.
    auto* sorting = tileObject->AddComponent<CanvasSortingComponent>(SortingElement::InactiveDraggableNumber);
    // One group on the tile's root covers the shadow, card, number and touch area, so a single
    // alpha fades them together and a single switch takes the tile out of raycasts during a drag.
    auto* group = tileObject->AddComponent<engine::CanvasGroup>();

    // The children are made from back to front: shadow, card, number and then the touch area on
    // top.
    engine::GameObject* shadowObject = Child("Shadow", tileObject);
    Stretch(shadowObject)->SetAnchoredPosition({0, -kShadowDrop});
    auto* shadow = shadowObject->AddComponent<engine::Image>();
    // The softness is in the sprite, at 70 of 255, so an image alpha of 1 means the shadow at its
    // normal strength and not an opaque one.
    shadow->SetSprite(Card(engine::Color::Rgba(255, 255, 255, 70)));
    shadow->SetType(engine::Image::Type::Sliced);
    shadow->SetColor(engine::Color::Rgba(28, 44, 92));
    // The visible parts take no raycasts, which leaves the touch area as the tile's one target for
    // the pointer.
    shadow->SetRaycastTarget(false);
    // The theme's alpha is left out here because DraggableNumberShadow fades this image's alpha
    // between 0 and 1.
    Themed(shadow, ShadowColorKey, false);

    engine::GameObject* bodyObject = Child("Body", tileObject);
    Stretch(bodyObject);
    auto* body = bodyObject->AddComponent<engine::Image>();
    body->SetSprite(Card(engine::Color::White()));
    body->SetType(engine::Image::Type::Sliced);
    body->SetColor(engine::Color::Rgba(255, 255, 255));
    body->SetRaycastTarget(false);
    Themed(body, BackgroundColorKey, true);

    engine::GameObject* numberObject = Child("Number", tileObject);
    Stretch(numberObject);
    auto* label = numberObject->AddComponent<engine::Label>();
    label->SetFont(engine::Font::Default());
    label->SetFontSize(kNumberSize);
    label->SetFontStyle(engine::kFontBold);
    label->SetAlignment(engine::TextAlignment::Center);
    label->SetEnableWordWrapping(false);
    label->SetColor(engine::Color::Rgba(33, 52, 110));
    label->SetRaycastTarget(false);
    Themed(label, NumberColorKey, true);

    // The touch area: an invisible graphic over the tile, scaled by the tile's code.
    engine::GameObject* touchObject = Child("TouchArea", tileObject);
    Stretch(touchObject);
    // It draws nothing but still takes raycasts, so the touch area can be larger than the card
    // without changing how the tile looks.
    touchObject->AddComponent<ui::EmptyGraphic>()->SetRaycastTarget(true);
    auto* listener = touchObject->AddComponent<DraggableNumberEventListener>();

    auto* tileShadow = tileObject->AddComponent<DraggableNumberShadow>();
    auto* tile = tileObject->AddComponent<DraggableNumber>();
    // The tile gets the place's transform, not its own: that is where it returns to in the hand.
    tile->Bind({sorting, group, placeRect, label, listener});
    tileShadow->Bind(tile, shadow);
    place->SetActive(true);
    return place;
}

void HandTileTemplate::Register() {
    // Registers the building function rather than a finished object, so calling this creates no
    // tile by itself.
    engine::Resources::RegisterTemplate(HandTile, [] { return Build(); });
}

DraggableNumber* HandTileTemplate::Create(engine::GameObject* parent) {
    engine::GameObject* place = engine::Resources::Instantiate(HandTile, parent);
    // The instance's root is the place, so the tile has to be looked up among its children; `true`
    // includes inactive objects, so a tile under a hidden parent is found too.
    return place != nullptr ? place->GetComponentInChildren<DraggableNumber>(true) : nullptr;
}

}  // namespace game
