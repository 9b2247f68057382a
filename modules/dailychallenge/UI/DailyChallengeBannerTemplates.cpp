#include "modules/dailychallenge/UI/DailyChallengeBannerTemplates.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTemplates.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTheme.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace dailychallenge {

namespace {

using Key = DailyThemeColorKey;
using namespace uielements::template_parts;

void Themed(engine::Graphic* graphic, Key key) {
    uielements::template_parts::Themed<ThemedColorDaily>(graphic, std::string(ToString(key)));
}

engine::Image* Pill(engine::GameObject* object, float radius, Key key) {
    auto* image = RoundedImage(object, radius);
    image->SetRaycastTarget(false);
    Themed(image, key);
    return image;
}

engine::Label* Text(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment) {
    return FittedLabel(object, size, bold, alignment, false);
}

}  // namespace

DailyChallengeBannerController* DailyChallengeBannerTemplates::Build(engine::GameObject* root, bool tablet) {
    // Layout units: the phone card is 420 × 300 on its canvas, the tablet's about 0.62 of that.
    const float u = tablet ? 0.62f : 1.0f;
    // The host sizes `root`; the card follows it.
    engine::GameObject* holder = Child("DailyChallenge", root);
    Stretch(holder);

    // The shadow lies under the card, a little lower.
    engine::GameObject* shadow = Child("Shadow", holder);
    Stretch(shadow);
    Rect(shadow)->SetAnchoredPosition({0, -4 * u});
    Pill(shadow, 28 * u, Key::banner_shadow);
    // The whole card takes the tap.
    engine::GameObject* card = Child("Card", holder);
    Stretch(card);
    auto* back = Pill(card, 28 * u, Key::banner_back);
    back->SetRaycastTarget(true);
    auto* button = card->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    button->SetTransition(engine::Selectable::Transition::None);

    engine::GameObject* content = Child("Content", card);
    Stretch(content);
    auto* banner = holder->AddComponent<DailyChallengeBannerController>();
    banner->_button = button;
    banner->_contentParent = Rect(card);
    banner->_contentSizeSettings = {380, 240, 220};
    // The tablet's cards are as wide as the phone's turned tablet ones but on a screen of fewer
    // pixels a point: its texts keep a larger share of the phone's sizes than its pictures do.
    const float type = tablet ? 0.75f : 1.0f;
    banner->_minimalButtonSize = 200 * u;
    banner->_buttonTextHeight = 44 * type;
    banner->_buttonTextAndContentOffset = 28 * u;
    // The font set's sizes are the card's own at the phone's scale.
    banner->_fontScale = type;

    // Today's ring with the star inside, top left.
    const float ring = 136 * u;
    const float thickness = 12 * u;
    const int ringPixels = static_cast<int>(ring);
    engine::GameObject* progressRoot = Child("Progress", content);
    Place(progressRoot, {0, 1}, {0, 1}, {28 * u, -26 * u}, {ring, ring});
    auto* ringBack = RoundPicture(progressRoot, "Back",
                                  engine::SpriteFactory::Ring(ringPixels, thickness, engine::Color::White()), ring);
    Themed(ringBack, Key::banner_content_progress_bar_back);
    engine::GameObject* graphics = Child("Bar", progressRoot);
    Stretch(graphics);
    auto* fill = RoundPicture(graphics, "Fill",
                              engine::SpriteFactory::Ring(ringPixels, thickness, engine::Color::White()), ring);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Radial360);
    fill->SetFillOrigin(2);
    fill->SetFillClockwise(true);
    Themed(fill, Key::banner_content_progress_bar);
    // The ring's round head rides the fill's end.
    engine::GameObject* dynamic = Child("Head", graphics);
    Stretch(dynamic);
    auto* head = RoundPicture(dynamic, "Dot",
                              engine::SpriteFactory::Circle(static_cast<int>(thickness * 2), engine::Color::White()),
                              thickness, {0, ring / 2 - thickness / 2});
    Themed(head, Key::banner_content_progress_bar);
    // The start of the ring is round too.
    auto* tail = RoundPicture(graphics, "Start",
                              engine::SpriteFactory::Circle(static_cast<int>(thickness * 2), engine::Color::White()),
                              thickness, {0, ring / 2 - thickness / 2});
    Themed(tail, Key::banner_content_progress_bar);
    auto* star =
        RoundPicture(content, "Star", DailyChallengeTemplates::StarSprite(static_cast<int>(ring * 0.5f)), ring * 0.5f);
    Place(star->rectTransform(), {0, 1}, {0.5f, 0.5f}, {28 * u + ring / 2, -26 * u - ring / 2},
          {ring * 0.5f, ring * 0.5f});
    banner->_progressImageRoot = Rect(progressRoot);
    banner->_progressImage = fill;
    banner->_progressCircleDynamic = Rect(dynamic);
    banner->_progressBarGraphics = Rect(graphics);
    banner->_imageStar = star;

    // The date beside the ring, out to the card's right edge whatever the card's width; on a
    // phone's narrow card the month and the day take a line each rather than shrinking.
    engine::GameObject* date = Child("Date", content);
    const float dateLeft = 28 * u + ring + 20 * u;
    Span(date, {0, 1}, {1, 1}, {0, 0.5f}, {dateLeft, -26 * u - ring / 2}, {-dateLeft - 20 * u, ring});
    auto* dateText = Text(date, tablet ? 48 * u : 36, true, engine::TextAlignment::Left);
    dateText->SetEnableWordWrapping(!tablet);
    dateText->SetFontSizeMin(8);
    dateText->SetEnableAutoSizing(true);
    Themed(dateText, Key::banner_title_text);
    banner->_dateText = dateText;

    // The button at the bottom, as wide as its text needs.
    engine::GameObject* buttonObject = Child("Button", content);
    Place(buttonObject, {0.5f, 0}, {0.5f, 0}, {0, 26 * u}, {200 * u, 76 * u});
    auto* buttonImage = Pill(buttonObject, 38 * u, Key::banner_play_button);
    engine::GameObject* completed = Child("CompletedBackground", buttonObject);
    Stretch(completed);
    Pill(completed, 38 * u, Key::banner_content_progress_bar_back);
    engine::GameObject* label = Child("Text", buttonObject);
    Place(label, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200 * u, 44 * u});
    banner->_buttonText = Text(label, 36 * u, true, engine::TextAlignment::Center);
    banner->_buttonImage = buttonImage;
    banner->_completedDayBackground = Rect(completed);
    completed->SetActive(false);
    return banner;
}

}  // namespace dailychallenge
