#include "modules/dailychallenge/UI/DailyChallengeBannerTemplates.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTemplates.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTheme.hpp"

namespace dailychallenge {

namespace {

using Key = DailyThemeColorKey;

engine::RectTransform* Rect(engine::GameObject* object) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    return rect ? rect : object->AddComponent<engine::RectTransform>();
}

engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    auto* object = engine::GameObject::Create(name, parent);
    object->AddComponent<engine::RectTransform>();
    return object;
}

void Stretch(engine::RectTransform* rect, float inset = 0) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({-2 * inset, -2 * inset});
    rect->SetAnchoredPosition({0, 0});
}

void Place(engine::RectTransform* rect, engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 size,
           engine::Vector2 position) {
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
}

void Themed(engine::Graphic* graphic, Key key) {
    graphic->gameObject()->AddComponent<ThemedColorDaily>(std::string(ToString(key)), true, graphic);
}

engine::Image* Pill(engine::GameObject* object, float radius, Key key) {
    auto* image = object->AddComponent<engine::Image>();
    const int side = static_cast<int>(radius * 2 + 4);
    image->SetSprite(engine::SpriteFactory::RoundedRect(side, side, radius, engine::Color::White()));
    image->SetType(engine::Image::Type::Sliced);
    image->SetRaycastTarget(false);
    Themed(image, key);
    return image;
}

engine::Image* Round(engine::GameObject* parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                     float side, engine::Vector2 position = {0, 0}) {
    engine::GameObject* object = Child(name, parent);
    Place(Rect(object), {0.5f, 0.5f}, {0.5f, 0.5f}, {side, side}, position);
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

engine::Label* Text(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment) {
    auto* label = object->AddComponent<engine::Label>();
    label->SetFont(engine::Font::Default());
    label->SetFontSize(size);
    label->SetFontSizeMax(size);
    label->SetFontSizeMin(size * 0.5f);
    label->SetFontStyle(bold ? engine::kFontBold : engine::kFontNormal);
    label->SetAlignment(alignment);
    label->SetEnableWordWrapping(false);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

DailyChallengeBannerController* DailyChallengeBannerTemplates::Build(engine::GameObject* root, bool tablet) {
    // Layout units: the phone card is 420 × 300 on its canvas, the tablet's about 0.62 of that.
    const float u = tablet ? 0.62f : 1.0f;
    // The host sizes `root`; the card follows it.
    engine::GameObject* holder = Child("DailyChallenge", root);
    Stretch(Rect(holder));

    // The shadow lies under the card, a little lower.
    engine::GameObject* shadow = Child("Shadow", holder);
    Stretch(Rect(shadow));
    Rect(shadow)->SetAnchoredPosition({0, -4 * u});
    Pill(shadow, 28 * u, Key::banner_shadow);
    // The whole card takes the tap.
    engine::GameObject* card = Child("Card", holder);
    Stretch(Rect(card));
    auto* back = Pill(card, 28 * u, Key::banner_back);
    back->SetRaycastTarget(true);
    auto* button = card->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    button->SetTransition(engine::Selectable::Transition::None);

    engine::GameObject* content = Child("Content", card);
    Stretch(Rect(content));
    auto* banner = holder->AddComponent<DailyChallengeBannerController>();
    banner->_button = button;
    banner->_contentParent = Rect(card);
    banner->_contentSizeSettings = {380, 240, 220};
    banner->_minimalButtonSize = 200 * u;
    banner->_buttonTextHeight = 44 * u;
    banner->_buttonTextAndContentOffset = 28 * u;
    // The font set's sizes are the card's own at the phone's scale.
    banner->_fontScale = u;

    // Today's ring with the star inside, top left.
    const float ring = 136 * u;
    const float thickness = 12 * u;
    const int ringPixels = static_cast<int>(ring);
    engine::GameObject* progressRoot = Child("Progress", content);
    Place(Rect(progressRoot), {0, 1}, {0, 1}, {ring, ring}, {28 * u, -26 * u});
    auto* ringBack =
        Round(progressRoot, "Back", engine::SpriteFactory::Ring(ringPixels, thickness, engine::Color::White()), ring);
    Themed(ringBack, Key::banner_content_progress_bar_back);
    engine::GameObject* graphics = Child("Bar", progressRoot);
    Stretch(Rect(graphics));
    auto* fill =
        Round(graphics, "Fill", engine::SpriteFactory::Ring(ringPixels, thickness, engine::Color::White()), ring);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    fill->SetFillOrigin(2);
    fill->SetFillClockwise(true);
    Themed(fill, Key::banner_content_progress_bar);
    // The ring's round head rides the fill's end.
    engine::GameObject* dynamic = Child("Head", graphics);
    Stretch(Rect(dynamic));
    auto* head =
        Round(dynamic, "Dot", engine::SpriteFactory::Circle(static_cast<int>(thickness * 2), engine::Color::White()),
              thickness, {0, ring / 2 - thickness / 2});
    Themed(head, Key::banner_content_progress_bar);
    // The start of the ring is round too.
    auto* tail =
        Round(graphics, "Start", engine::SpriteFactory::Circle(static_cast<int>(thickness * 2), engine::Color::White()),
              thickness, {0, ring / 2 - thickness / 2});
    Themed(tail, Key::banner_content_progress_bar);
    auto* star =
        Round(content, "Star", DailyChallengeTemplates::StarSprite(static_cast<int>(ring * 0.5f)), ring * 0.5f);
    Place(star->rectTransform(), {0, 1}, {0.5f, 0.5f}, {ring * 0.5f, ring * 0.5f},
          {28 * u + ring / 2, -26 * u - ring / 2});
    banner->_progressImageRoot = Rect(progressRoot);
    banner->_progressImage = fill;
    banner->_progressCircleDynamic = Rect(dynamic);
    banner->_progressBarGraphics = Rect(graphics);
    banner->_imageStar = star;

    // The date beside the ring.
    engine::GameObject* date = Child("Date", content);
    Place(Rect(date), {0, 1}, {0, 0.5f}, {420 * u - ring - 80 * u, 60 * u}, {ring + 52 * u, -26 * u - ring / 2});
    auto* dateText = Text(date, 48 * u, true, engine::TextAlignment::Left);
    dateText->SetEnableAutoSizing(true);
    Themed(dateText, Key::banner_title_text);
    banner->_dateText = dateText;

    // The button at the bottom, as wide as its text needs.
    engine::GameObject* buttonObject = Child("Button", content);
    Place(Rect(buttonObject), {0.5f, 0}, {0.5f, 0}, {200 * u, 76 * u}, {0, 26 * u});
    auto* buttonImage = Pill(buttonObject, 38 * u, Key::banner_play_button);
    engine::GameObject* completed = Child("CompletedBackground", buttonObject);
    Stretch(Rect(completed));
    Pill(completed, 38 * u, Key::banner_content_progress_bar_back);
    engine::GameObject* label = Child("Text", buttonObject);
    Place(Rect(label), {0.5f, 0.5f}, {0.5f, 0.5f}, {200 * u, 44 * u}, {0, 0});
    banner->_buttonText = Text(label, 36 * u, true, engine::TextAlignment::Center);
    banner->_buttonImage = buttonImage;
    banner->_completedDayBackground = Rect(completed);
    completed->SetActive(false);
    return banner;
}

}  // namespace dailychallenge
