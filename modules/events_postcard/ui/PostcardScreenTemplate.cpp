/*
 * Builds the event screen's object tree in code and registers it, both as templates found by name
 * and as a window with a phone and a tablet form. BuildScreen creates the parts with starting
 * positions and colours, and stores pointers to them in the window component, which is how other
 * code reaches them. Final positions come later, when the configurators wired here run. Graphics
 * entered in the colour list carry a theme key beside their starting colour.
 */
#include "modules/events_postcard/ui/PostcardScreenTemplate.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/events_core/Ui/Common/Templates/EventsCoreSprites.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenFader.hpp"
#include "modules/events_postcard/ui/PostcardEventScreenVc.hpp"
#include "modules/events_postcard/ui/PostcardPlayButton.hpp"
#include "modules/events_postcard/ui/PostcardScreenBackgroundGradient.hpp"
#include "modules/events_postcard/ui/PostcardScreenDynamicConfigurator.hpp"
#include "modules/events_postcard/ui/PostcardScreenTemplates.hpp"
#include "modules/events_postcard/ui/PostcardUiKeys.hpp"
#include "modules/events_postcard/ui/PostcardViewer.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"

namespace events_postcard {

namespace {

using namespace uielements::template_parts;
using Pair = events_core::CommonLabelTextFontPair;

// Returns the label together with its font, the pair the timer component takes as its text;
// callers that need only the label read `Text` from it.
Pair MakeLabel(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment) {
    auto* label = FittedLabel(object, size, bold, alignment, false);
    return Pair{label, TemplateFont(object, bold ? localization::ProjectFontStyle::BodyBlack
                                                 : localization::ProjectFontStyle::BodyDefault)};
}

engine::Button* RoundButton(engine::GameObject* parent, const char* name, engine::Vector2 anchor,
                            engine::Vector2 position, std::shared_ptr<engine::Sprite> icon,
                            events_core::CommonEventsThemedColorList* colors) {
    // The plate and the icon are entered in the colour list under separate keys, so a theme can
    // colour them apart. The plate starts as white at 0.6 alpha.
    const auto round = RoundIconButton(parent, name, anchor, position, 40, 96);
    round.plate->SetColor({1, 1, 1, 0.6f});
    colors->Add({round.plate, true, "um_ev_postcard_screen_button"});
    auto* image = RoundPicture(round.object, "Icon", std::move(icon), 22);
    colors->Add({image, false, "um_ev_postcard_title"});
    return round.button;
}

// A left-pointing chevron and an "i", drawn at 96 pixels.
std::shared_ptr<engine::Sprite> Chevron() {
    // The static makes the drawing happen once, on first use; each later call hands out the same
    // sprite, so a change to it would show on every screen using it.
    static const auto sprite = [] {
        constexpr int side = 96;
        auto texture = engine::Texture::Create(side, side);
        for (int py = 0; py < side; ++py)
            for (int px = 0; px < side; ++px) {
                // Pixel centres are measured from the middle of the texture with y pointing up:
                // pixel 0, 0 becomes -47.5, 47.5.
                const float x = static_cast<float>(px) + 0.5f - 48, y = 48 - (static_cast<float>(py) + 0.5f);
                auto segment = [&](float ax, float ay, float bx, float by) {
                    const float dx = bx - ax, dy = by - ay;
                    // `t` is how far along the stroke the nearest point lies. Clamping it to 0..1
                    // stops at the stroke's ends, which makes them round.
                    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
                    return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - 7;
                };
                // The smaller distance wins, which joins both strokes into one shape meeting at
                // the tip.
                const float d = std::min(segment(14, 30, -14, 0), segment(-14, 0, 14, -30));
                // The edge fades over one pixel: a distance of -0.5 gives alpha 1, 0 gives 0.5,
                // and 0.5 gives 0. The pixels are white so that the colour set on the image is the
                // one seen.
                texture->SetPixel(px, py, engine::Color::White().WithAlpha(std::clamp(0.5f - d, 0.0f, 1.0f)));
            }
        texture->SetName("postcard_back");
        return engine::Sprite::Create(std::move(texture));
    }();
    return sprite;
}

std::shared_ptr<engine::Sprite> InfoMark() {
    static const auto sprite = [] {
        constexpr int side = 96;
        auto texture = engine::Texture::Create(side, side);
        for (int py = 0; py < side; ++py)
            for (int px = 0; px < side; ++px) {
                const float x = static_cast<float>(px) + 0.5f - 48, y = 48 - (static_cast<float>(py) + 0.5f);
                // A disc of radius 8 around 0, 26, so it covers y from 18 to 34.
                const float dot = std::hypot(x, y - 26) - 8;
                // A bar 14 wide with y from -34 to 14. The larger of the two distances is negative
                // only inside both limits, and 4 pixels stay open between bar and dot.
                const float stem = std::max(std::abs(x) - 7, std::abs(y + 10) - 24);
                const float d = std::min(dot, stem);
                texture->SetPixel(px, py, engine::Color::White().WithAlpha(std::clamp(0.5f - d, 0.0f, 1.0f)));
            }
        texture->SetName("postcard_info");
        return engine::Sprite::Create(std::move(texture));
    }();
    return sprite;
}

// The screen: the event's background, and over it, in layout units (a 360-point phone, a
// 768-point tablet), the top bar, the time left, the card row, the page dots and Play; the
// celebration's texture and the cover it opens behind on top.
engine::GameObject* BuildScreen(bool tablet, const char* name) {
    engine::GameObject* root = engine::GameObject::Create(name);
    Stretch(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* window = root->AddComponent<PostcardEventScreenVc>();
    auto* colors = root->AddComponent<events_core::CommonEventsThemedColorList>();
    // The lists sit on the root and the window keeps a pointer to each; parts built further down
    // add their graphics to `colors`.
    window->_themedColors = colors;
    window->_themedSprites = root->AddComponent<events_core::CommonEventsThemedSpriteList>();
    window->_themedStates = root->AddComponent<events_core::CommonEventsThemedStateList>();

    // The background: side colour at the top and bottom edges, centre colour in the middle.
    engine::GameObject* background = Child("Background", root);
    Stretch(background);
    auto* gradient = background->AddComponent<PostcardScreenBackgroundGradient>();
    gradient->_keyColorSide = "um_ev_postcard_screen_side";
    gradient->_keyColorCenter = "um_ev_postcard_screen_center";
    for (const bool top : {true, false}) {
        engine::GameObject* half = Child(top ? "Top" : "Bottom", background);
        auto* rect = Rect(half);
        // Each half is anchored to its own half of the screen with no extra size, so the two meet
        // in the middle at any height.
        rect->SetAnchorMin({0, top ? 0.5f : 0.0f});
        rect->SetAnchorMax({1, top ? 1.0f : 0.5f});
        rect->SetSizeDelta({0, 0});
        auto* image = half->AddComponent<engine::Image>();
        image->SetColor(engine::Color::White());
        // The background takes the touches that nothing in front of it wants, so they do not fall
        // through to whatever is behind the screen.
        image->SetRaycastTarget(true);
        auto* effect = half->AddComponent<uielements::UIGradient>();
        // Colour 1 at the top of each half: side then centre above, centre then side below.
        effect->m_angle = 0;
        effect->m_color1 = engine::Color::Rgba(255, 214, 190);
        effect->m_color2 = engine::Color::Rgba(255, 240, 228);
        if (top) gradient->_gradientTop = effect;
        else gradient->_gradientBottom = effect;
    }
    window->_gradient = gradient;

    engine::GameObject* content = Child("Content", root);
    // The configurators read their sizes from this rectangle, so their constants are in the same
    // units as the 360 by 640 or 768 by 1024 given here.
    auto* contentRect = Place(content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {tablet ? 768.0f : 360.0f, tablet ? 1024.0f : 640.0f});
    window->_content = contentRect;
    window->_layoutWidth = tablet ? 768.0f : 360.0f;

    // Back lies 36 units in from the top left corner and Info mirrors it at the top right.
    window->_backButton = RoundButton(content, "Back", {0, 1}, {16 + 20, -16 - 20}, Chevron(), colors);
    window->_infoButton = RoundButton(content, "Info", {1, 1}, {-16 - 20, -16 - 20}, InfoMark(), colors);
    engine::GameObject* title = Child("Title", content);
    Band(title, true, -16, 40);
    // The width is the content's less 64 on each side, 232 on a phone, which keeps the title clear
    // of the two round buttons.
    Rect(title)->SetSizeDelta({-2 * 64, 40});
    const Pair titleText = MakeLabel(title, 26, true, engine::TextAlignment::Center);
    colors->Add({titleText.Text.Get(), false, "um_ev_postcard_title"});
    auto* titleLoc = title->AddComponent<events_core::CommonEventsLocalizedLabelText>();
    titleLoc->_textField = titleText.Text.Get();
    titleLoc->_key = PostcardUiKeys::ScreenTitle;
    window->_titleLoc = titleLoc;

    // The time left: under the title on a phone, placed by the configurator on a tablet.
    engine::GameObject* timerRoot = Child("Timer", content);
    Band(timerRoot, true, tablet ? -68.0f : -58.0f, 28);
    engine::GameObject* row = Child("Row", timerRoot);
    Place(row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {260, 28});
    engine::GameObject* endsIn = Child("EndsIn", row);
    // The caption ends 4 units left of the row's middle and the time starts 4 units right of it.
    // With right and left alignment the gap stays 8 however long either text is.
    Place(endsIn, {0.5f, 0.5f}, {1, 0.5f}, {-4, 0}, {130, 28});
    const Pair endsInText = MakeLabel(endsIn, 17, false, engine::TextAlignment::Right);
    colors->Add({endsInText.Text.Get(), false, "um_ev_postcard_timer"});
    auto* timerLoc = endsIn->AddComponent<events_core::CommonEventsLocalizedLabelText>();
    timerLoc->_textField = endsInText.Text.Get();
    timerLoc->_key = PostcardUiKeys::ScreenTimer;
    window->_timerLoc = timerLoc;
    engine::GameObject* left = Child("Left", row);
    Place(left, {0.5f, 0.5f}, {0, 0.5f}, {4, 0}, {130, 28});
    const Pair leftText = MakeLabel(left, 17, true, engine::TextAlignment::Left);
    colors->Add({leftText.Text.Get(), false, "um_ev_postcard_timer"});
    auto* uiTimer = row->AddComponent<events_core::CommonUiTimer>();
    uiTimer->_root = Rect(row);
    uiTimer->_text = leftText;
    uiTimer->_textRt = Rect(left);
    uiTimer->_isNeedChangeSize = false;
    auto* screenTimer = timerRoot->AddComponent<PostcardEventScreenTimer>();
    screenTimer->_timer = uiTimer;
    window->_timer = screenTimer;

    engine::GameObject* cards = Child("CardsRoot", content);
    // These values are only a start: both layouts of the configurator overwrite the y position and
    // the height with the card side. The paginator and button roots below likewise get a new y.
    Band(cards, true, -120, 300);
    window->_cardsViewer = PostcardScreenTemplates::BuildViewer(cards);

    engine::GameObject* dotsRoot = Child("PaginatorRoot", content);
    Band(dotsRoot, false, 80, 20);
    engine::GameObject* dotsRow = Child("Paginator", dotsRoot);
    Place(dotsRow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20});
    auto* paginator = dotsRow->AddComponent<events_core::CommonPaginator>();
    auto* hit = dotsRow->AddComponent<engine::Image>();
    // An invisible image that still takes touches makes the whole 200 by 20 row clickable, gaps
    // included; the dots themselves take none.
    hit->SetColor(engine::Color::Clear());
    hit->SetRaycastTarget(true);
    auto* dotsButton = dotsRow->AddComponent<engine::Button>();
    // The target graphic must stay clear, so the button has no transition that would tint it.
    dotsButton->SetTransition(engine::Selectable::Transition::None);
    dotsButton->SetTargetGraphic(hit);
    paginator->_paginatorButton = dotsButton;
    engine::GameObject* dots = Child("Dots", dotsRow);
    Stretch(dots);
    auto* layout = dots->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetChildAlignment(engine::ChildAlignment::MiddleCenter);
    // With size control and expansion off, the dots keep their own 10 by 10 and the group only
    // spaces and centres them. Five dots take 5 * 10 + 4 * 10 = 90 of the row's 200 units.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    paginator->_dotsRoot = dots;
    auto dot = [&](const char* dotName) {
        engine::GameObject* object = Child(dotName, dots);
        Rect(object)->SetSizeDelta({10, 10});
        auto* image = object->AddComponent<engine::Image>();
        image->SetSprite(events_core::EventsCoreSprites::Dot());
        image->SetRaycastTarget(false);
        return image;
    };
    // The template holds one dot of each kind. The inactive one goes into a list, so the paginator
    // can hold several.
    paginator->_activeDot = dot("ActiveDot");
    paginator->_inactiveDots.emplace_back(dot("Dot"));
    paginator->SetActiveColor(engine::Color::Rgba(184, 50, 90));
    // Same colour as the active dot at alpha 90 of 255, about a third as strong.
    paginator->SetInactiveColor(engine::Color::Rgba(184, 50, 90, 90));
    window->_paginator = paginator;

    engine::GameObject* buttonRoot = Child("ButtonRoot", content);
    Band(buttonRoot, false, 24, 50);
    auto* play = PostcardScreenTemplates::BuildPlayButton(buttonRoot, "um_postcard_next", "um_postcard_play",
                                                          "um_postcard_back");
    window->_playButton = play;
    auto* widthConfigurator = buttonRoot->AddComponent<PostcardEventScreenElementWidthConfigurator>();
    // The width is measured against the whole content, not the button root: 360 - 2 * 40 gives
    // exactly the maximum of 280 on a phone, and a tablet is held to 280 as well.
    widthConfigurator->_rootParent = contentRect;
    widthConfigurator->_rootContent = Rect(play->gameObject());
    widthConfigurator->_maxSize = 280;
    widthConfigurator->_minOffset = 40;
    window->_playButtonConfigurator = widthConfigurator;

    auto* configurator = content->AddComponent<PostcardScreenDynamicConfigurator>();
    configurator->_root = contentRect;
    // Left null on a phone, where the timer keeps the -58 set above; the tablet layout moves it,
    // so there it has to be wired.
    configurator->_timerRoot = tablet ? Rect(timerRoot) : nullptr;
    configurator->_cardsRoot = Rect(cards);
    configurator->_paginatorRoot = Rect(dotsRoot);
    configurator->_buttonRoot = Rect(buttonRoot);
    window->_dynamicConfigurator = configurator;

    // The celebration appears over the cards.
    engine::GameObject* particles = Child("Particles", content);
    Stretch(particles);
    auto* raw = particles->AddComponent<engine::RawImage>();
    // The picture lies over the cards, so it must let touches through to them.
    raw->SetRaycastTarget(false);
    // Starts hidden; a PostcardParticleMaker given this image switches it on in StartRender and
    // off again in StopRender.
    raw->gameObject()->SetActive(false);
    window->_rawImage = raw;

    // A child of the root and not of the content, so it covers the full screen and not just the
    // layout area.
    engine::GameObject* cover = Child("Fader", root);
    Stretch(cover);
    auto* coverImage = cover->AddComponent<engine::Image>();
    coverImage->SetColor(engine::Color::Rgba(255, 240, 228));
    // While the cover is active it also blocks touches to the screen behind it.
    coverImage->SetRaycastTarget(true);
    // The component sits on the root, so switching the cover object off leaves the fader's own
    // object active.
    auto* fader = root->AddComponent<PostcardEventScreenFader>();
    fader->_fadeObj = cover;
    fader->_fadeGraphic = coverImage;
    // Shares its theme key with the middle of the background, so the cover opens from a colour the
    // screen already has.
    colors->Add({coverImage, false, "um_ev_postcard_screen_center"});
    window->_fader = fader;
    return root;
}

}  // namespace

// Only stores builders under their names; a screen is built when its lambda is called, a new tree
// each time. The tablet form has the phone's name with "-tablet" added.
void PostcardScreenTemplate::RegisterTemplates() {
    PostcardScreenTemplates::RegisterBuilders();
    // The package's screen settings name this builder; its values are the screen's create settings.
    engine::Resources::RegisterTemplate("events_postcard.screen", [] {
        engine::GameObject* holder = engine::GameObject::Create("PostcardScreenSettings");
        holder->AddComponent<engine::RectTransform>();
        return holder;
    });
    engine::Resources::RegisterTemplate("PostcardEventScreenVc",
                                        [] { return BuildScreen(false, "PostcardEventScreenVc"); });
    engine::Resources::RegisterTemplate("PostcardEventScreenVc-tablet",
                                        [] { return BuildScreen(true, "PostcardEventScreenVc-tablet"); });
}

// The window entry calls BuildScreen with the same arguments as the named templates, so both ways
// lead to the same tree. A change of name or form has to be made in both places.
void PostcardScreenTemplate::Register(ui::UiSceneSettings& settings) {
    RegisterTemplates();
    ui::RegisterWindow<PostcardEventScreenVc>(
        settings, {.phone = [] { return BuildScreen(false, "PostcardEventScreenVc"); },
                   .tablet = [] { return BuildScreen(true, "PostcardEventScreenVc-tablet"); }});
}

}  // namespace events_postcard
