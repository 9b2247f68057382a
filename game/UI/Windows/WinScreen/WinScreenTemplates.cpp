/*
 * Builds the result page and its confetti as object trees, and registers the functions that build
 * them. One builder serves phone and tablet: it picks a set of metrics, lays out the tree while
 * the root is inactive, and hands the view references to the parts it will paint, fill and
 * animate. Children draw in the order they are made, so the order of the steps is also the order
 * of the layers. Colours are read from the theme while the tree is built, and the gradient's are
 * stored in a material that belongs to that one page.
 */
#include "game/UI/Windows/WinScreen/WinScreenTemplates.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Resources.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Themes/GameThemeSettings.hpp"
#include "game/UI/Windows/SettingsWindow/MenuWindowParts.hpp"
#include "game/UI/Windows/WinScreen/WinScreenController.hpp"
#include "game/UI/Windows/WinScreen/WinScreenSprites.hpp"
#include "game/Utils/ContentAdaptiveWidth.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Utils/SafeArea.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"
#include "modules/uielements/UI/Animations/SmallAnimations.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"

namespace game {

namespace {

using namespace uielements::template_parts;

using engine::Color;
using engine::GameObject;

// Sizes in canvas units: a phone's canvas is 1080 × 1920, a 4:3 tablet's 1080 × 1440.
struct Metrics {
    // kPhone and kTablet fill these by position, so a field added or moved here has to be matched
    // in both.
    float topPadding;
    float compactTopPadding;
    float titleHeight;
    float compactTitleHeight;
    float titleSize;
    float cardWidth;
    float cardHeight;
    float scoreSize;
    // Height of the buttons panel, and also the strip the scrolling content leaves free at the
    // bottom.
    float buttonsHeight;
    float primaryY;
    float secondaryY;
    // How far the middle of the rays lies below the top of the page.
    float raysY;
};

// With feature cards under the scores the top closes up (compact padding, title and spacing), so
// the tournament's card fits between the scores and the buttons with a phone's bottom inset.
constexpr Metrics kPhone{230, 28, 190, 140, 104, 960, 560, 210, 470, 290, 110, 560};
constexpr Metrics kTablet{110, 40, 150, 130, 88, 880, 470, 180, 360, 225, 80, 380};
// Compact spacing applies to the three gaps between the column's four parts: title, scores,
// widgets and end margin. On a phone it frees 202 of padding, 50 of title and 3 × 24 of gaps, 324
// in all; on a tablet 70 + 20 + 72 = 162.
constexpr float kSpacing = 36;
constexpr float kCompactSpacing = 12;
// The content's end stays this far above the buttons panel when scrolled to its end.
constexpr float kEndMargin = 24;

// The theme's colour at build time; what the event data repaints needs no theming of its own.
Color ThemeColor(std::string_view key, Color fallback) {
    Color color;
    return themes::ThemeManager::GetColorStatic(std::string(key), color) ? color : fallback;
}
Color ThemeColor(WinScreenColorsKey key, Color fallback) { return ThemeColor(ToString(key), fallback); }

// A decoration must not take touches meant for what lies around it, so raycasts start off; the
// page background and the text button's hit area turn them on again.
engine::Image* Plain(GameObject* object, Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    image->SetColor(color);
    return image;
}

// Long fading beams turned about the middle; the group fades them as the content scrolls.
GameObject* BuildRays(GameObject* parent, const Metrics& m) {
    auto* rays = GameUiKit::Child("Rays", parent);
    Place(rays, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1700, 1700});
    // The group turns about its pivot, so the pivot goes to the centre. The position is set after
    // it, and so measures from the top of the page to the centre of the rays.
    GameUiKit::Rect(rays)->SetPivot({0.5f, 0.5f});
    GameUiKit::Rect(rays)->SetAnchoredPosition({0, -m.raysY});
    rays->AddComponent<engine::CanvasGroup>();
    auto* rotation = rays->AddComponent<WinScreenRaysRotation>();
    // Replaces the component's default of 10: a full turn takes 360 / 8 = 45 seconds.
    rotation->_degreePerSecond = 8;
    const auto beam = WinScreenSprites::Get(WinScreenSpritesKey::game_winscreen_ray);
    constexpr int kBeams = 12;
    for (int i = 0; i < kBeams; ++i) {
        auto* holder = GameUiKit::Child("Beam" + std::to_string(i), rays);
        // The holder has no size and only carries the angle. With 12 beams they stand 30 degrees
        // apart, so beam 3 is at 90.
        Place(holder, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        holder->transform()->SetLocalRotationZ(360.0f / kBeams * static_cast<float>(i));
        auto* piece = GameUiKit::Child("Piece", holder);
        auto* rect = Place(piece, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {170, 850});
        // Hung by its top edge from the middle, the piece points outwards, and its length of 850
        // is half of the group's 1700.
        rect->SetPivot({0.5f, 1});
        // Faint enough that where two beams cross the white title still reads on the lightest page.
        auto* image = Plain(piece, Color{1, 1, 1, 0.08f});
        image->SetSprite(beam);
        // Each beam narrows towards the middle.
        rect->SetLocalScale({1, 1, 1});
    }
    return rays;
}

// A long score shrinks on its one line instead of wrapping, down to half the size: from 210 to 105
// on a phone.
engine::Label* ScoreLabel(GameObject* object, float size, std::string_view colorKey) {
    auto* label = GameUiKit::MakeLabel(object, size, true, engine::TextAlignment::Center, colorKey);
    label->SetEnableWordWrapping(false);
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(size * 0.5f);
    label->SetFontSizeMax(size);
    // Digits read the same way in a mirrored window.
    auto* font = object->AddComponent<localization::LocalizedLabelFont>();
    font->NeedArabicScaleInverse = true;
    return label;
}

// Translations differ in length, so the text shrinks to fit its line, but to no less than 60
// percent: a size of 54 may go down to 32.4.
engine::Label* NameLabel(GameObject* object, std::string_view key, float size, std::string_view colorKey) {
    auto* label = MenuWindowParts::KeyedLabel(object, key, size, true, engine::TextAlignment::Center, colorKey);
    label->SetEnableWordWrapping(false);
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(size * 0.6f);
    label->SetFontSizeMax(size);
    return label;
}

// The mark under the winner's score: a warm pill with its word, deep enough for the white word to
// read on it.
engine::CanvasGroup* WinnerMark(GameObject* column, const std::string& name, const Metrics& m) {
    auto* mark = GameUiKit::Child(name, column);
    // Sizes inside the card are fractions of its height, so both layouts keep their proportions:
    // the pill is 78.4 high on a phone and 65.8 on a tablet, and its word half of that.
    const float height = m.cardHeight * 0.14f;
    Place(mark, {0.5f, 0}, {0.5f, 0}, {0, m.cardHeight * 0.08f}, {300, height});
    // One group holds the pill and the word, so a single alpha fades the whole mark.
    auto* group = mark->AddComponent<engine::CanvasGroup>();
    auto* back = GameUiKit::Child("Background", mark);
    GameUiKit::Stretch(back);
    GameUiKit::RoundedImage(back, ButtonRounding::Around, "ZellPink");
    auto* text = GameUiKit::Child("Text", mark);
    GameUiKit::Stretch(text)->SetOffsetMin({24, 0});
    GameUiKit::Rect(text)->SetOffsetMax({-24, 0});
    NameLabel(text, "win_screen_winner", height * 0.5f, "CalloutText");
    return group;
}

// The parts of one column that the view needs later; the object tree owns them.
struct Side {
    engine::Label* score;
    engine::CanvasGroup* mark;
};

Side BuildSide(GameObject* card, const char* name, std::string_view key, bool left, std::string_view scoreColor,
               const Metrics& m) {
    auto* column = GameUiKit::Child(name, card);
    auto* rect = GameUiKit::Rect(column);
    // Each column is anchored to its half of the card with no offsets, so the halves follow the
    // card when its width changes.
    rect->SetAnchorMin({left ? 0.0f : 0.5f, 0});
    rect->SetAnchorMax({left ? 0.5f : 1.0f, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    auto* title = GameUiKit::Child("Name", column);
    Band(title, true, -m.cardHeight * 0.07f, m.cardHeight * 0.16f);
    // Band has already set the vertical offsets. They are read back and kept, and only the side
    // margins change.
    GameUiKit::Rect(title)->SetOffsetMin({32, GameUiKit::Rect(title)->offsetMin().y});
    GameUiKit::Rect(title)->SetOffsetMax({-32, GameUiKit::Rect(title)->offsetMax().y});
    NameLabel(title, key, m.cardHeight * 0.085f, "game_winscreen_button_text");
    auto* score = GameUiKit::Child("Score", column);
    // The width comes from the metrics rather than from the card's current width: 0.44 × 960 =
    // 422.4 on a phone, inside a column of 480.
    Place(score, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, m.cardHeight * 0.01f}, {m.cardWidth * 0.44f, m.scoreSize * 1.15f});
    Side side;
    side.score = ScoreLabel(score, m.scoreSize, scoreColor);
    side.mark = WinnerMark(column, "WinnerMark", m);
    return side;
}

GameObject* BuildScoresPanel(GameObject* column, WinScreenView* view, const Metrics& m) {
    auto* panel = GameUiKit::Child("ScoresPanel", column);
    GameUiKit::Rect(panel)->SetSizeDelta({m.cardWidth, m.cardHeight});
    // The content's layout controls the heights of its children but not their widths. The panel's
    // height therefore comes from this element, and its width from the size set above.
    auto* element = panel->AddComponent<engine::LayoutElement>();
    element->SetPreferredHeight(m.cardHeight);
    element->SetPreferredWidth(m.cardWidth);
    view->_scoresPanelCanvasGroup = panel->AddComponent<engine::CanvasGroup>();
    view->_adaptiveContentWidth = panel->AddComponent<ContentAdaptiveWidth>(288.0f, 40.0f, 40.0f);

    // Made before the card, so it lies under it: 6 units narrower on either side, its top 6 lower
    // and its bottom 18 lower, which leaves a rim showing below the card.
    auto* shadow = GameUiKit::Child("Shadow", panel);
    GameUiKit::Stretch(shadow)->SetOffsetMin({6, -18});
    GameUiKit::Rect(shadow)->SetOffsetMax({-6, -6});
    auto* shadowImage = GameUiKit::RoundedImage(shadow, ButtonRounding::Around, "");
    Color shade = ThemeColor(WinScreenColorsKey::game_winscreen_preview_shadow, Color{0, 0, 0, 0.25f});
    shadowImage->SetColor(shade);
    view->_shadowImages.emplace_back(shadowImage);

    auto* card = GameUiKit::Child("Card", panel);
    GameUiKit::Stretch(card);
    GameUiKit::RoundedImage(card, ButtonRounding::Around, "game_winscreen_preview_frame");
    auto* divider = GameUiKit::Child("Divider", card);
    Place(divider, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4, m.cardHeight * 0.5f});
    GameUiKit::Themed(Plain(divider, Color::White()), "Separator");

    const Side user = BuildSide(card, "User", "win_screen_you", true, "game_winscreen_button_text", m);
    const Side opponent = BuildSide(card, "Opponent", "win_screen_opponent", false, "Label2", m);
    view->_userScoreText = user.score;
    view->_opponentScoreText = opponent.score;
    view->_userWinnerLabel = user.mark;
    view->_opponentWinnerLabel = opponent.mark;
    return panel;
}

engine::Button* PagePrimaryButton(GameObject* panel, const Metrics& m, WinScreenView* view) {
    auto* object = GameUiKit::Child("NextGameButton", panel);
    Place(object, {0.5f, 0}, {0.5f, 0}, {0, m.primaryY}, {860, 150});
    auto* back = GameUiKit::Child("Background", object);
    GameUiKit::Stretch(back);
    auto* image = GameUiKit::RoundedImage(back, ButtonRounding::Around, "");
    // The button's own object has no graphic, so the background must catch the touch.
    image->SetRaycastTarget(true);
    image->SetColor(ThemeColor(WinScreenColorsKey::game_winscreen_button_fill, Color::White()));
    view->_buttonImages.emplace_back(image);
    auto* title = GameUiKit::Child("Title", object);
    GameUiKit::Stretch(title)->SetOffsetMin({56, 0});
    GameUiKit::Rect(title)->SetOffsetMax({-56, 0});
    // Painted with the fill it stands on, so not themed on its own.
    auto* titleLabel = NameLabel(title, "win_screen_next_level", 54, "");
    // The title's fallback is a blue that reads on the white fallback of the fill; change the two
    // together.
    titleLabel->SetColor(ThemeColor(WinScreenColorsKey::game_winscreen_button_text, Color::Rgba(31, 79, 224)));
    view->_buttonTitles.emplace_back(titleLabel);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    // The button's other states keep the block's default colours.
    engine::ColorBlock colors;
    colors.pressedColor = Color::Rgba(205, 205, 212);
    colors.fadeDuration = 0.08f;
    button->SetColors(colors);
    view->_button1Transform = GameUiKit::Rect(object);
    return button;
}

engine::Button* PageTextButton(GameObject* panel, const Metrics& m, WinScreenView* view) {
    auto* object = GameUiKit::Child("MainMenuButton", panel);
    Place(object, {0.5f, 0}, {0.5f, 0}, {0, m.secondaryY}, {860, 120});
    // The button has no fill, so a clear image makes the whole 860 × 120 area touchable, not just
    // the letters.
    auto* hit = Plain(object, Color::Clear());
    hit->SetRaycastTarget(true);
    auto* title = GameUiKit::Child("Title", object);
    GameUiKit::Stretch(title)->SetOffsetMin({56, 0});
    GameUiKit::Rect(title)->SetOffsetMax({-56, 0});
    // Kept with the texts on the page's gradient and not in _buttonTitles, as there is no button
    // fill behind it.
    view->_bottomTexts.emplace_back(NameLabel(title, "win_screen_main", 48, "CalloutText"));
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(hit);
    view->_button3Transform = GameUiKit::Rect(object);
    return button;
}

// Keeps a tablet's page whole when the tablet is turned: the page is laid out for the portrait
// canvas and shrinks to fit a shorter one.
class FitInsideParent final : public engine::Component {
public:
    // Matches the size BuildView first gives the frame, and is the smallest area the layout is
    // given before it shrinks.
    engine::Vector2 designSize{1080, 1440};

protected:
    // Fits once at the start and then each frame, because the parent's area may change at any
    // time, as when the device turns.
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit() {
        auto* rect = engine::RectTransform::Of(transform());
        const auto* parent = rect && transform()->parent() ? engine::RectTransform::Of(transform()->parent()) : nullptr;
        if (!parent) return;
        const engine::Rect area = parent->rect();
        // An area not yet laid out would give a scale of zero and a division by it below. Written
        // as a negation, the test turns away NaN as well.
        if (!(area.width > 0) || !(area.height > 0)) return;
        // Capped at 1, so the page never grows. In an area of 1440 × 1080 the ratios are 1.33 and
        // 0.75: the scale is 0.75 and the size 1920 × 1440, which at that scale covers 1440 × 1080
        // again.
        const float scale = std::min({1.0f, area.width / designSize.x, area.height / designSize.y});
        // Filling the parent in the shrunk units: the column stays centred, the buttons at the bottom.
        const engine::Vector2 size{area.width / scale, area.height / scale};
        // Written only on a change, so a page at rest is not marked for layout every frame.
        if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
        if (rect->localScale().x != scale) rect->SetLocalScale({scale, scale, 1});
    }
};

ui::AbstractWindowView* AddView(GameObject* root) { return root->AddComponent<WinScreenView>(); }

GameObject* BuildView(bool tablet) {
    const Metrics& m = tablet ? kTablet : kPhone;
    auto* root = GameUiKit::Child(tablet ? WinScreenTemplates::ViewTablet : WinScreenTemplates::ViewPhone, nullptr);
    // Kept inactive until the tree is complete, so that the components wake with the view's
    // references already set; the last step switches it on.
    root->SetActive(false);
    GameUiKit::Stretch(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* mainGroup = root->AddComponent<engine::CanvasGroup>();
    auto* view = static_cast<WinScreenView*>(AddView(root));
    view->_mainCanvasGroup = mainGroup;

    // The page takes every touch, so nothing under it reacts.
    auto* background = GameUiKit::Child("Background", root);
    GameUiKit::Stretch(background);
    auto* backgroundImage = Plain(background, Color::White());
    backgroundImage->SetRaycastTarget(true);
    // Made anew for each page, so repainting it touches no other graphic. The gradient component
    // beside the image reads its three stops from here by the same names.
    auto material = std::make_shared<engine::Material>("WinScreenGradient");
    material->SetColor(MaterialVerticalGradient::ColorTop,
                       ThemeColor(WinScreenColorsKey::game_winscreen_gradient_top, Color::Rgba(0, 130, 249)));
    material->SetColor(MaterialVerticalGradient::ColorMiddle,
                       ThemeColor(WinScreenColorsKey::game_winscreen_gradient_middle, Color::Rgba(0, 188, 254)));
    material->SetColor(MaterialVerticalGradient::ColorBottom,
                       ThemeColor(WinScreenColorsKey::game_winscreen_gradient_bottom, Color::Rgba(0, 130, 249)));
    backgroundImage->SetMaterial(material);
    background->AddComponent<MaterialVerticalGradient>();
    view->_backgroundGradient = backgroundImage;

    // The rays come after the background and before the overlays, so they shine over the gradient
    // and are shaded at the top and bottom.
    auto* rays = BuildRays(root, m);
    view->_raysCanvasGroup = rays->GetComponent<engine::CanvasGroup>();

    auto* overlayTop = GameUiKit::Child("OverlayTop", root);
    Band(overlayTop, true, 0, 420);
    auto* overlayTopImage = Plain(overlayTop, ThemeColor(WinScreenColorsKey::game_winscreen_overlay_top, Color{}));
    overlayTopImage->SetSprite(WinScreenSprites::Get(WinScreenSpritesKey::game_winscreen_overlay_top));
    view->_overlayTopImages.emplace_back(overlayTopImage);
    auto* overlayBottom = GameUiKit::Child("OverlayBottom", root);
    // Taller than the buttons panel by 260, which makes 730 on a phone and 620 on a tablet, so the
    // shade begins behind the content and not at the panel's edge.
    Band(overlayBottom, false, 0, m.buttonsHeight + 260);
    auto* overlayBottomImage =
        Plain(overlayBottom, ThemeColor(WinScreenColorsKey::game_winscreen_overlay_bottom, Color{}));
    overlayBottomImage->SetSprite(WinScreenSprites::Get(WinScreenSpritesKey::game_winscreen_overlay_bottom));
    view->_overlayBottomImages.emplace_back(overlayBottomImage);

    // The background, rays and overlays stay outside the safe area and run to the screen's edges;
    // the content and the buttons go inside it.
    auto* safe = GameUiKit::Child("SafeArea", root);
    GameUiKit::Stretch(safe);
    view->SetSafeArea(safe->AddComponent<ui::SafeAreaContent>());

    // A tablet's page keeps its portrait layout, shrunk to fit when turned.
    GameObject* frame = safe;
    // On a phone the frame is the safe area itself, so the code below has one parent for both
    // layouts.
    if (tablet) {
        frame = GameUiKit::Child("Fit", safe);
        Place(frame, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1440});
        frame->AddComponent<FitInsideParent>();
    }
    // The content scrolls above the buttons panel, never under it: nothing on the page can lie
    // under the buttons.
    auto* scroll = GameUiKit::Child("Scroll", frame);
    GameUiKit::Stretch(scroll)->SetOffsetMin({0, m.buttonsHeight});
    scroll->AddComponent<engine::RectMask>();
    // A clear catcher: a finger on the page's empty parts drags the content too.
    scroll->AddComponent<engine::Image>()->SetColor(Color::Clear());
    auto* content = GameUiKit::Child("Content", scroll);
    auto* contentRect = GameUiKit::Rect(content);
    // Stretched across the viewport and held by its top edge, so the content grows downwards as
    // its height changes.
    contentRect->SetAnchorMin({0, 1});
    contentRect->SetAnchorMax({1, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetSizeDelta({0, 0});
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetPadding({40, 40, m.topPadding, 0});
    layout->SetSpacing(kSpacing);
    view->_contentLayout = layout;
    // The view receives both sets because it changes between them later. The layout and the title
    // start with the roomy values, so the three places must agree.
    view->_roomySpacing = {m.topPadding, m.titleHeight, kSpacing};
    view->_compactSpacing = {m.compactTopPadding, m.compactTitleHeight, kCompactSpacing};
    layout->SetChildAlignment(engine::ChildAlignment::UpperCenter);
    // Children keep the widths they set themselves, while their heights come from what they
    // prefer.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    // Gives the content the height the scroll view measures. A phone without cards needs 230 + 190
    // + 560 + 24 and three gaps of 36, or 1112, against 1920 - 470 = 1450 visible before insets.
    // Compact spacing needs 788, which leaves up to 662 for cards.
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
    scrollRect->SetContent(contentRect);
    // The scroll object is its own viewport, and the mask on it clips what moves past its edges.
    scrollRect->SetViewport(GameUiKit::Rect(scroll));
    scrollRect->SetHorizontal(false);
    scrollRect->SetVertical(true);
    scrollRect->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    view->_scrollView = scrollRect;

    auto* title = GameUiKit::Child("Title", content);
    GameUiKit::Rect(title)->SetSizeDelta({960, m.titleHeight});
    // The view keeps this element because the title's height is part of the spacing it switches.
    view->_titleLayoutElement = title->AddComponent<engine::LayoutElement>();
    view->_titleLayoutElement->SetPreferredHeight(m.titleHeight);
    auto* titleLabel = GameUiKit::MakeLabel(title, m.titleSize, true, engine::TextAlignment::Center, "CalloutText");
    titleLabel->SetEnableWordWrapping(false);
    titleLabel->SetEnableAutoSizing(true);
    titleLabel->SetFontSizeMin(m.titleSize * 0.55f);
    titleLabel->SetFontSizeMax(m.titleSize);
    view->_topTexts.emplace_back(titleLabel);
    auto* titleText = title->AddComponent<localization::LocalizedLabelTextField>();
    // A starting key; the view holds the field, through which the title can be changed.
    titleText->SetKeyProperty("win_screen_title_tie");
    view->_titleLocalizedText = titleText;
    // The burst starts from the title.
    auto* particles = title->AddComponent<WinScreenParticles>();
    // These are just names: they have to match the templates that Register adds, which are looked
    // up when the burst is made.
    particles->_portraitTemplate = WinScreenTemplates::ParticlesPortrait;
    particles->_landscapeTemplate = WinScreenTemplates::ParticlesLandscape;
    view->_particles = particles;

    BuildScoresPanel(content, view, m);

    // Feature widgets would stand here, between the scores and the buttons.
    auto* widgets = GameUiKit::Child("Widgets", content);
    GameUiKit::Rect(widgets)->SetSizeDelta({m.cardWidth, 0});
    // The container takes its height from the cards in it. With none it is 0 high, but as a child
    // of the content it still has a gap on either side.
    auto* widgetsLayout = widgets->AddComponent<engine::VerticalLayoutGroup>();
    widgetsLayout->SetSpacing(24);
    view->_widgetsContainer = GameUiKit::Rect(widgets);

    // Keeps the end of the content off the edge above the buttons panel.
    auto* space = GameUiKit::Child("BottomSpace", content);
    GameUiKit::Rect(space)->SetSizeDelta({m.cardWidth, kEndMargin});
    auto* spaceElement = space->AddComponent<engine::LayoutElement>();
    spaceElement->SetPreferredHeight(kEndMargin);
    view->_bottomContentSpaceElement = spaceElement;

    // Made after the scroll view, so the panel draws over it.
    auto* buttons = GameUiKit::Child("ButtonsPanel", frame);
    Band(buttons, false, 0, m.buttonsHeight);
    view->_buttonsPanelRectTransform = GameUiKit::Rect(buttons);
    view->_buttonsPanelCanvasGroup = buttons->AddComponent<engine::CanvasGroup>();
    auto* fade = GameUiKit::Child("Gradient", buttons);
    // Reaches 400 below the panel, so the colour also covers the strip under the safe area's
    // bottom inset. It is made before the buttons and so lies behind them.
    GameUiKit::Stretch(fade)->SetOffsetMin({0, -400});
    Plain(fade, Color::White());
    auto* gradient = fade->AddComponent<uielements::UIGradient>();
    const Color bottom = ThemeColor(WinScreenColorsKey::game_winscreen_gradient_bottom, Color::Rgba(0, 130, 249));
    // The clear end keeps the bottom stop's red, green and blue and drops only the alpha; fading
    // from a clear black would darken the middle of the blend.
    gradient->m_color1 = Color{bottom.r, bottom.g, bottom.b, 0};
    gradient->m_color2 = bottom;
    view->_buttonsBackgroundGradient = gradient;
    view->_button1 = PagePrimaryButton(buttons, m, view);
    view->_button3 = PageTextButton(buttons, m, view);

    root->SetActive(true);
    return root;
}

// Confetti falling from above the title: four colours, one burst each.
GameObject* BuildParticles(const char* name, bool landscape) {
    auto* root = GameObject::Create(name);
    // Inactive while the systems and the setter's list are filled, as with the page.
    root->SetActive(false);
    auto* setter = root->AddComponent<uielements::ParticleSystemScaleSetter>();
    setter->_rootTransformForScale = root->transform();
    const Color colors[] = {Color::Rgba(255, 204, 0), Color::Rgba(255, 45, 85), Color::Rgba(52, 199, 89),
                            Color::Rgba(255, 255, 255)};
    int index = 0;
    for (const Color& color : colors) {
        auto* child = GameObject::Create("Confetti" + std::to_string(index), root);
        auto* system = child->AddComponent<engine::ParticleSystem>();
        system->SetLoop(false);
        system->SetDuration(2.5f);
        // No steady stream: the particles come from the bursts alone, 30 at the start and 14 more
        // after 0.35 seconds. That is 44 of each colour and 176 in all, the last of them gone
        // after 0.35 + 2.6 = 2.95 seconds.
        system->SetRateOverTime(0);
        system->SetBursts({{0.0f, 30}, {0.35f, 14}});
        system->SetStartLifetime(2.6f);
        system->SetStartSpeed(3.2f);
        system->SetStartSize(0.14f);
        system->SetStartColor(color);
        system->SetGravityModifier(0.12f);
        system->SetShapeType(engine::ParticleSystem::ShapeType::Rectangle);
        // The landscape effect starts from a wider strip, to span the wider screen.
        system->SetShapeSize({landscape ? 9.0f : 5.0f, 0.5f});
        // Seeds 17 to 20: a different one for each colour, or the four systems would throw their
        // pieces along the same paths.
        system->SetRandomSeed(static_cast<std::uint32_t>(17 + index));
        // In front of the page, whose canvas the camera draws (the page sets the order).
        system->renderer()->SetSortingOrder(1);
        uielements::ParticleSystemScaleSetter::ParticleSystemLifetimeLerpParams params;
        params.ParticleSystem = system;
        params.SetGravity = true;
        // Repeats the gravity given to the system above; the two numbers have to change together.
        params.GravityRefValue = 0.12f;
        params.SetShapeScale = true;
        params.TabletShapeScale = {1.3f, 1, 1};
        setter->_particleSystems.push_back(params);
        ++index;
    }
    root->SetActive(true);
    return root;
}

}  // namespace

void WinScreenTemplates::Register(ui::UiSceneSettings& settings) {
    GameUiKit::Register();
    // Without a theme manager or a catalog this step is skipped, and the page still gets its
    // shapes, since WinScreenSprites::Get falls back to the generated ones.
    if (auto manager = themes::ThemeManager::Instance(); manager && manager->Catalog())
        WinScreenSprites::Install(*manager->Catalog());
    engine::Resources::RegisterTemplate(ParticlesPortrait, [] { return BuildParticles(ParticlesPortrait, false); });
    engine::Resources::RegisterTemplate(ParticlesLandscape, [] { return BuildParticles(ParticlesLandscape, true); });
    // The window is registered as two builders, and each page takes the theme colours current when
    // its builder runs. The names are the same ones BuildView gives the roots.
    ui::RegisterWindow<WinScreenView>(settings, {.phone = [] { return BuildView(false); },
                                                 .tablet = [] { return BuildView(true); },
                                                 .phoneName = ViewPhone,
                                                 .tabletName = ViewTablet});
    WinScreenController::RegisterReportedScreens();
}

}  // namespace game
