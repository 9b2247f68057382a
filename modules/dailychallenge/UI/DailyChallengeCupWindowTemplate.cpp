/*
 * Builds the object tree of the cup window in code, for phone or tablet, and hands its parts to
 * the fields of the `DailyChallengeCupWindow` on the root. The glow sprites are computed pixel by
 * pixel, and colours are attached through theme keys. Flares, rays, landing target and cup share
 * one centre point and take their sizes from the cup's side, so they stay in proportion. No text,
 * animation or particle effect starts here: text keys, the particles factory and the toast
 * template are only stored for the window to use later.
 */
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCupImage.hpp"
#include "modules/dailychallenge/UI/DailyChallengeCupWindow.hpp"
#include "modules/dailychallenge/UI/DailyChallengeParticles.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTemplates.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTheme.hpp"
#include "modules/ui/Utils/SafeArea.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"

namespace dailychallenge {

namespace {

using Key = DailyThemeColorKey;
using namespace uielements::template_parts;

void Theme(engine::Graphic* graphic, Key key) { Themed<ThemedColorDaily>(graphic, std::string(ToString(key))); }

// The sprite may be null, as for the cup, whose picture comes later. Pictures take no raycasts, so
// none of them can catch a tap meant for the collect button.
engine::Image* Picture(engine::GameObject* object, std::shared_ptr<engine::Sprite> sprite) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// The size is in canvas units, so callers multiply their layout size by `unit` themselves.
engine::Label* Caption(engine::GameObject* object, float size, bool bold, Key key) {
    auto* label = PlainLabel(object, size, bold, engine::TextAlignment::Center, true);
    Theme(label, key);
    return label;
}

// Light rays and a soft glow behind the cup, drawn in code.
std::shared_ptr<engine::Sprite> Glow(int side, int wedges, float power) {
    auto texture = engine::Texture::Create(side, side);
    // Half the side is both the centre and the radius. Sampling at pixel centres keeps the sprite
    // symmetric: with a side of 4, c is 2 and the outer columns lie at -1.5 and +1.5.
    const float c = static_cast<float>(side) / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
            const float r = std::sqrt(dx * dx + dy * dy) / c;
            // Outside the circle the falloff below would grow again, because (1 - r) is squared: a
            // corner at r = 1.4 would get 0.16. These pixels are cleared instead, which keeps the
            // sprite round.
            if (r >= 1) {
                texture->SetPixel(x, y, engine::Color::Clear());
                continue;
            }
            // The cosine peaks `wedges` times around the circle, is moved into 0..1 and then
            // narrowed by the power. With 12 wedges and power 3 a ray stands every 30 degrees: 7.5
            // degrees off its middle the value is 0.5 cubed, or 0.125, and at 15 degrees it is 0.
            // With no wedges the power has no effect and the glow is even.
            const float wedge =
                wedges > 0 ? std::pow(0.5f + 0.5f * std::cos(static_cast<float>(wedges) * std::atan2(dy, dx)), power)
                           : 1.0f;
            // The pixel is white with only its alpha varying, so a tint on the image gives the
            // colour. Halfway out, the falloff alone leaves 0.25.
            texture->SetPixel(x, y, engine::Color::White().WithAlpha(wedge * (1 - r) * (1 - r)));
        }
    texture->SetName(wedges > 0 ? "DailyCupRays" : "DailyCupFlare");
    return engine::Sprite::Create(std::move(texture));
}

}  // namespace

// All layout sizes are multiplied by `unit`. The tablet flag changes two of them: the cup's side
// and the width of the texts.
engine::GameObject* BuildDailyChallengeCupWindow(const std::string& name, float unit, bool tablet) {
    engine::GameObject* root = engine::GameObject::Create(name);
    auto* rootRect = Rect(root);
    Stretch(rootRect);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* window = root->AddComponent<DailyChallengeCupWindow>();
    window->_rootRect = rootRect;
    window->_canvases.emplace_back(canvas);

    engine::GameObject* back = Child("Background", root);
    Stretch(back);
    auto* backImage = back->AddComponent<engine::Image>();
    Theme(backImage, Key::back_calendar_month);
    window->_background = back->AddComponent<engine::CanvasGroup>();

    engine::GameObject* content = Child("Content", root);
    Stretch(content);
    window->_contentRect = Rect(content);

    // The cup lands a little above the middle; its rays and flares stand behind it.
    const float cupSide = (tablet ? 170 : 150) * unit;
    // Flares, rays, target and cup all use this offset from the centre, so changing it moves them
    // together. The texts have their own offset and must be moved separately.
    const engine::Vector2 cupAt{0, 90 * unit};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* flare = Child("Flare" + std::to_string(i), content);
        // For a phone with a unit of 1 the cup is 150 wide and the flares are 285 and 210.
        const float side = cupSide * (i == 0 ? 1.9f : 1.4f);
        Place(flare, {0.5f, 0.5f}, {0.5f, 0.5f}, cupAt, {side, side});
        // The texture has half the flare's side, since a soft gradient loses little when it is
        // stretched to double size.
        Theme(Picture(flare, Glow(static_cast<int>(side / 2), 0, 1)), Key::win_screen_flares_color);
        window->_flares.emplace_back(flare->AddComponent<engine::CanvasGroup>());
    }
    engine::GameObject* rays = Child("Rays", content);
    Place(rays, {0.5f, 0.5f}, {0.5f, 0.5f}, cupAt, {cupSide * 2.6f, cupSide * 2.6f});
    engine::GameObject* ray = Child("Ray", rays);
    Stretch(ray);
    // The texture is as wide as the cup and stretched to 2.6 times that. The ray gets no theme key
    // here, unlike the flares, so it leaves this builder white.
    Picture(ray, Glow(static_cast<int>(cupSide), 12, 3));
    window->_raysParent = Rect(rays);

    engine::GameObject* targetParent = Child("CupTargetParent", content);
    // Content and this parent are both stretched, so the target's offset from the centre means the
    // same as the offset of the cup, which hangs directly under the root.
    Stretch(targetParent);
    engine::GameObject* target = Child("CupTarget", targetParent);
    Place(target, {0.5f, 0.5f}, {0.5f, 0.5f}, cupAt, {cupSide, cupSide});
    window->_cupTargetParent = Rect(targetParent);
    window->_cupTarget = Rect(target);

    // The cup starts where the calendar's stood; until its picture comes, a star stands in.
    engine::GameObject* cupObject = Child("Cup", root);
    Place(cupObject, {0.5f, 0.5f}, {0.5f, 0.5f}, cupAt, {cupSide, cupSide});
    auto* cupGraphic = Picture(cupObject, nullptr);
    // An enabled image without a sprite would draw a plain rectangle, as the background does, so
    // the graphic stays off while it has no picture.
    cupGraphic->SetEnabled(false);
    engine::GameObject* placeholder = Child("CupPlaceholder", cupObject);
    Stretch(placeholder);
    auto* placeholderGroup = placeholder->AddComponent<engine::CanvasGroup>();
    engine::GameObject* star = Child("Star", placeholder);
    auto* starRect = Rect(star);
    // With no size delta the star fills the anchors' span, 76% of the placeholder: 114 of 150
    // units. It follows the cup when the cup is resized.
    starRect->SetAnchorMin({0.12f, 0.12f});
    starRect->SetAnchorMax({0.88f, 0.88f});
    starRect->SetSizeDelta({0, 0});
    Theme(Picture(star, DailyChallengeTemplates::StarSprite(static_cast<int>(cupSide))), Key::cup_unlocked);
    engine::GameObject* loader = Child("Loader", placeholder);
    // The bar starts centred on the placeholder's left edge, a little below its bottom. The travel
    // distance given to the cup image further down is the cup's full side.
    Place(loader, {0, 0}, {0.5f, 0.5f}, {0, -6 * unit}, {24 * unit, 6 * unit});
    auto* loaderImage = loader->AddComponent<engine::Image>();
    // The corner radius is half the bar's height, which makes its ends fully round.
    loaderImage->SetSprite(engine::SpriteFactory::RoundedRect(static_cast<int>(24 * unit), static_cast<int>(6 * unit),
                                                              3 * unit, engine::Color::White()));
    loaderImage->SetRaycastTarget(false);
    Theme(loaderImage, Key::dc_calendar_placeholder_loading);
    engine::GameObject* offline = Child("OfflineIcon", placeholder);
    Place(offline, {0.5f, 0.14f}, {0.5f, 0.5f}, {0, 0}, {24 * unit, 24 * unit});
    auto* offlineImage = Picture(offline, DailyChallengeTemplates::OfflineSprite(static_cast<int>(24 * unit)));
    Theme(offlineImage, Key::dc_calendar_placeholder_offline_icon);
    // The icon starts hidden; the cup image component gets a reference to it below.
    offline->SetActive(false);
    // This component sits on the root, while the graphic, placeholder, loader and icon it works
    // with are children, so each has to be handed over here.
    auto* cupImage = root->AddComponent<DailyChallengeCupImage>();
    cupImage->_image = cupGraphic;
    cupImage->_cupPlaceholder = placeholderGroup;
    cupImage->_cupPlaceholderLoader = loaderImage;
    cupImage->_offlineIcon = offlineImage;
    cupImage->_resourceType = awards::AwardResourceType::Fullscreen;
    cupImage->_loaderDistance = cupSide;
    window->_cupImage = cupImage;
    window->_cupGraphic = cupGraphic;

    // Title and description under the cup.
    const float textWidth = (tablet ? 420 : 300) * unit;
    engine::GameObject* texts = Child("Texts", content);
    // The box is centred at -80 and 150 high, so it runs from -5 down to -155 units. The cup's
    // lower edge is at 15 on a phone and 5 on a tablet, which leaves a gap of 20 or 10.
    Place(texts, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80 * unit}, {textWidth, 150 * unit});
    auto* layout = texts->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetChildAlignment(engine::ChildAlignment::UpperCenter);
    // Heights come from the layout elements and are not expanded: title 40, spacing 12 and
    // description 80 make 132 of the 150 units, and the rest stays empty below.
    layout->SetChildControlHeight(true);
    layout->SetChildControlWidth(true);
    layout->SetChildForceExpandHeight(false);
    layout->SetSpacing(12 * unit);
    engine::GameObject* title = Child("Title", texts);
    auto* titleLabel = Caption(title, 28 * unit, true, Key::win_screen_title_text_color);
    title->AddComponent<engine::LayoutElement>()->SetPreferredHeight(40 * unit);
    engine::GameObject* description = Child("Description", texts);
    auto* descriptionLabel = Caption(description, 18 * unit, true, Key::win_screen_description_text_color);
    description->AddComponent<engine::LayoutElement>()->SetPreferredHeight(80 * unit);
    window->_textGroupRect = Rect(texts);
    window->_title = titleLabel;
    window->_description = descriptionLabel;
    // Only the key is stored with the label. The window has to look up the text, so a change of
    // language needs no rebuild of the tree.
    window->_staticTexts.emplace_back(titleLabel, "gamescreen_congratulation4");

    // The buttons stand inside the safe area, above the screen's bottom band; the rest of the
    // content (the toast measures its own inset) stays on the whole screen.
    engine::GameObject* safe = Child("SafeArea", content);
    Stretch(safe);
    window->SetSafeArea(safe->AddComponent<ui::SafeAreaContent>());
    engine::GameObject* buttons = Child("Buttons", safe);
    // A strip across the full width, 100 units high, standing on the bottom of the safe area. The
    // button inside it reaches from 24 to 76 units.
    Span(buttons, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100 * unit});
    window->_buttonGroup = buttons->AddComponent<engine::CanvasGroup>();
    engine::GameObject* collect = Child("CollectButton", buttons);
    Place(collect, {0.5f, 0}, {0.5f, 0}, {0, 24 * unit}, {280 * unit, 52 * unit});
    const int radius = static_cast<int>(16 * unit);
    auto* collectImage = collect->AddComponent<engine::Image>();
    // The sprite holds just the four corners and a 4 pixel middle, 36 pixels for a radius of 16.
    // Sliced drawing stretches that middle to the button's size and leaves the corners unbent.
    collectImage->SetSprite(engine::SpriteFactory::RoundedRect(radius * 2 + 4, radius * 2 + 4,
                                                               static_cast<float>(radius), engine::Color::White()));
    collectImage->SetType(engine::Image::Type::Sliced);
    Theme(collectImage, Key::win_screen_button_image_color);
    auto* button = collect->AddComponent<engine::Button>();
    button->SetTargetGraphic(collectImage);
    engine::GameObject* collectText = Child("Text", collect);
    Stretch(collectText);
    auto* collectLabel = Caption(collectText, 18 * unit, true, Key::win_screen_button_text_color);
    collectLabel->SetEnableWordWrapping(false);
    window->_staticTexts.emplace_back(collectLabel, "win_screen_continue");
    window->_collectButton = button;
    window->_particlesFactory = DailyChallengeParticles::Factory();
    window->_toastTemplate = uielements::UiElementsCompositeTemplates::Toast;
    window->_toastScale = unit;
    // The font set's sizes are twice this window's points.
    window->_fontScale = unit / 2;
    return root;
}

}  // namespace dailychallenge
