/*
 * Builds the swap popup's object tree in code and registers it as the phone and tablet templates.
 * The tree is assembled under an inactive root, so components find their references filled in when
 * the root is finally switched on. The view gets the parts it controls, the animator those it
 * tweens, and the resizer the captions and the row it fits. Two small helpers living on the root
 * keep the panel scaled to the screen and the animator's colours matched to the theme.
 */
#include "game/UI/Windows/Swap/SwapPopupTemplates.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIBehaviour.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Windows/Swap/SwapButtonsResizer.hpp"
#include "game/UI/Windows/Swap/SwapLabelResizers.hpp"
#include "game/UI/Windows/Swap/SwapPopupAnimator.hpp"
#include "game/UI/Windows/Swap/SwapPopupLetterButton.hpp"
#include "game/UI/Windows/Swap/SwapPopupView.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace game {

namespace {

constexpr float kPanelHeight = 820;
constexpr float kTileSide = 160;
// With the insets below, a plain caption starts with 420 - 2 * 40 = 340 of room.
constexpr float kActionWidth = 420;
constexpr float kActionHeight = 144;
constexpr float kCaptionInset = 40;
constexpr float kCaptionSize = 46;
// The most of the screen's height the sheet takes: above it the top bar stays in view.
constexpr float kMostOfHeight = 0.8f;

using uielements::template_parts::Band;

// The fallback is used when the theme manager reports that it has no colour for the key.
engine::Color ThemeColor(std::string_view key, engine::Color fallback) {
    engine::Color color;
    return themes::ThemeManager::GetColorStatic(std::string(key), color) ? color : fallback;
}

// A turned tablet's screen is shorter than the sheet, whose title and close button would then lie
// off its top: the sheet is scaled down to fit, still across the whole width.
class SwapPanelFit final : public engine::UIBehaviour {
public:
    engine::Ref<engine::RectTransform> _panel;
    engine::Ref<engine::RectTransform> _area;

    void OnRectTransformDimensionsChange() override { Fit(); }

protected:
    void OnEnable() override { Fit(); }

private:
    void Fit() {
        auto* panel = _panel.Get();
        const auto* area = _area.Get();
        if (!panel || !area) return;
        const auto box = area->rect();
        // A rect without size, as before the first layout, would clamp to the smallest scale; the
        // panel is left as it is until a real size arrives.
        if (box.width <= 0 || box.height <= 0) return;
        // Full size holds from a height of 820 / 0.8 = 1025 upwards. At 820 the scale is 0.8, and
        // below about 256 it stops at 0.25.
        const float scale = std::clamp(box.height * kMostOfHeight / kPanelHeight, 0.25f, 1.0f);
        panel->SetLocalScale({scale, scale, 1});
        // The panel is anchored across the full width, so this delta is added to the area's width
        // to make up for the scale. For a width of 1600 at scale 0.8 it is 400: 2000 units drawn
        // at 0.8 cover 1600 again.
        panel->SetSizeDelta({box.width * (1 / scale - 1), kPanelHeight});
    }
};

// Keeps the animator's button colours in the current theme's: they are tweened, so they cannot be
// themed graphics of their own.
class SwapPopupThemeColors : public engine::Component {
public:
    engine::Ref<SwapPopupAnimator> animator;
    engine::Ref<SwapPopupView> view;

protected:
    // The colours are applied before subscribing, so theme changes that came while the popup was
    // disabled are caught up with here.
    void OnEnable() override {
        Apply(false);
        connection_ = themes::ThemeManager::OnThemeChanged().Connect([this] { Apply(true); });
    }
    void OnDisable() override { connection_.Disconnect(); }

private:
    void Apply(bool animated) {
        SwapPopupAnimator* a = animator.Get();
        if (!a) return;
        a->_swapButtonActiveBackgroundColor = ThemeColor("button_background", engine::Color::Rgba(0, 122, 255));
        a->_swapButtonInactiveBackgroundColor = ThemeColor("ZellGray5", engine::Color::Rgba(229, 229, 234));
        a->_swapButtonActiveTextColor = ThemeColor("button_text", engine::Color::White());
        a->_swapButtonInactiveTextColor = ThemeColor("ZellGray1", engine::Color::Rgba(142, 142, 147));
        a->_swapAndPassButtonActiveTextColor = ThemeColor("button_tonal_text", engine::Color::Rgba(0, 122, 255));
        a->_swapAndPassButtonInactiveTextColor = ThemeColor("ZellGray1", engine::Color::Rgba(142, 142, 147));
        const SwapPopupView* v = view.Get();
        // Without a view the buttons take their inactive look.
        const bool canSwap = v && v->CanSwap();
        if (animated) a->AnimateButtons(canSwap);
        else a->SetButtonsLook(canSwap);
    }
    base::ScopedConnection connection_;
};

// Disabled buttons have looks of their own; the tint leaves them as drawn.
engine::ColorBlock PressTint() { return GameUiKit::PressTint(engine::Color::White()); }

// Makes a rounded background that stretches to its object's size. Taps pass through it unless the
// caller turns raycasts on, and an empty colour key leaves the colour to the caller.
engine::Image* Rounded(engine::GameObject* object, float radius, std::string_view colorKey) {
    auto* image = object->AddComponent<engine::Image>();
    // Two corners plus a strip of 8 pixels between them: radius 30 gives a 68 pixel sprite. Sliced
    // drawing stretches the strip and keeps the corners round.
    const int pixels = static_cast<int>(radius * 2 + 8);
    image->SetSprite(engine::SpriteFactory::RoundedRect(pixels, pixels, radius, engine::Color::White()));
    image->SetType(engine::Image::Type::Sliced);
    image->SetRaycastTarget(false);
    if (!colorKey.empty()) GameUiKit::Themed(image, colorKey);
    return image;
}

engine::Label* KeyCaption(engine::GameObject* object, float size, bool bold, std::string_view colorKey,
                          const char* key) {
    // An empty key means the colour will be tweened by the animator; a themed label would have a
    // second owner writing its colour.
    auto* label = colorKey.empty() ? [&] {
        auto* l = object->AddComponent<engine::Label>();
        l->SetFont(engine::Font::Default());
        l->SetFontSize(size);
        l->SetFontStyle(bold ? engine::kFontBold : engine::kFontNormal);
        l->SetAlignment(engine::TextAlignment::Center);
        l->SetRaycastTarget(false);
        return l;
    }()
                                   : GameUiKit::MakeLabel(object, size, bold, engine::TextAlignment::Center, colorKey);
    label->SetEnableWordWrapping(false);
    // This just sets the range. Auto sizing stays off until someone enables it, which for the
    // button captions is the last resort when widening them isn't enough.
    label->SetFontSizeMin(28);
    label->SetFontSizeMax(size);
    object->AddComponent<localization::LocalizedLabelTextField>()->SetKeyProperty(key);
    return label;
}

engine::Image* Shadow(engine::GameObject* button) {
    auto* shadow = GameUiKit::Child("Shadow", button);
    GameUiKit::Stretch(shadow)->SetAnchoredPosition({0, -6});
    auto* image = Rounded(shadow, kActionHeight / 2, "");
    // Starts fully transparent; the animator brings in the real colour once a swap is possible.
    image->SetColor(engine::Color::Rgba(0, 0, 0, 0));
    return image;
}

// Builds one tile inside its slot. Children are drawn in the order they are made, so the shadow
// lies under the face and the number on top. The tile is stretched over the slot, which makes its
// resting position relative to the slot and not to the row.
SwapPopupLetterButton* BuildTile(engine::GameObject* slot, int index) {
    auto* tile = GameUiKit::Child("Tile", slot);
    auto* rect = GameUiKit::Stretch(tile);
    auto* group = tile->AddComponent<engine::CanvasGroup>();
    auto* shadow = GameUiKit::Child("Shadow", tile);
    GameUiKit::Stretch(shadow)->SetAnchoredPosition({0, -5});
    Rounded(shadow, 30, "")->SetColor(engine::Color::Rgba(0, 0, 0, 38));
    auto* face = GameUiKit::Child("Face", tile);
    GameUiKit::Stretch(face);
    auto* faceImage = Rounded(face, 30, "Background");
    // The face is the tile's one graphic that catches touches; the button and the drag handling
    // sit on its parent.
    faceImage->SetRaycastTarget(true);
    auto* number = GameUiKit::Child("Number", tile);
    GameUiKit::Stretch(number);
    auto* label = GameUiKit::MakeLabel(number, 88, true, engine::TextAlignment::Center, "Label");
    label->SetEnableWordWrapping(false);
    auto* button = tile->AddComponent<engine::Button>();
    button->SetTargetGraphic(faceImage);
    button->SetColors(PressTint());
    auto* letter = tile->AddComponent<SwapPopupLetterButton>();
    letter->_rectTransform = rect;
    letter->_canvasGroup = group;
    letter->_text = label;
    letter->_button = button;
    letter->_index = index;
    return letter;
}

// A caption over the whole button but its insets.
DefaultSwapLabelResizer* InsetCaption(engine::GameObject* face, engine::RectTransform* buttonRect,
                                      std::string_view colorKey, const char* key, engine::Label** made) {
    auto* caption = GameUiKit::Child("Caption", face);
    auto* rect = GameUiKit::Stretch(caption);
    // The size delta holds both insets, -80 in total. DefaultSwapLabelResizer reads its margin of
    // 40 back from this value, so the caption must stay stretched horizontally.
    rect->SetSizeDelta({-2 * kCaptionInset, 0});
    auto* label = KeyCaption(caption, kCaptionSize, true, colorKey, key);
    auto* resizer = face->AddComponent<DefaultSwapLabelResizer>();
    resizer->_buttonRectTransform = buttonRect;
    resizer->_label = label;
    resizer->_labelRectTransform = rect;
    *made = label;
    return resizer;
}

// Phone and tablet get the same tree and differ in the root's name alone; SwapPanelFit handles the
// difference in screen shape.
engine::GameObject* BuildView(bool tablet) {
    auto* root = GameUiKit::Child(tablet ? SwapPopupTemplates::ViewTablet : SwapPopupTemplates::ViewPhone, nullptr);
    // Switched off first, so that Awake and OnEnable of the components below wait until their
    // references are set. SwapPopupLetterButton, for one, subscribes to its button in Awake.
    root->SetActive(false);
    GameUiKit::Stretch(root);
    auto* rootGroup = root->AddComponent<engine::CanvasGroup>();
    // Invisible and closed to input until the popup is shown.
    rootGroup->SetAlpha(0);
    rootGroup->SetBlocksRaycasts(false);
    rootGroup->SetInteractable(false);
    auto* view = root->AddComponent<SwapPopupView>();
    view->_canvasGroup = rootGroup;

    // The dimming layer: a tap on it closes the popup.
    auto* fadeout = GameUiKit::Child("Fadeout", root);
    // Made before the panel, so it lies behind it and gets the taps that miss the card.
    GameUiKit::Stretch(fadeout);
    auto* fadeoutGroup = fadeout->AddComponent<engine::CanvasGroup>();
    auto* dim = fadeout->AddComponent<engine::Image>();
    GameUiKit::Themed(dim, "modal_blackout_full");
    auto* background = fadeout->AddComponent<engine::Button>();
    background->SetTargetGraphic(dim);
    // Without this, pressing the dimmed area would tint the whole layer.
    background->SetTransition(engine::Selectable::Transition::None);
    view->_backgroundButton = background;

    auto* panel = GameUiKit::Child("BottomPanel", root);
    auto* panelRect = GameUiKit::Rect(panel);
    panelRect->SetAnchorMin({0, 0});
    panelRect->SetAnchorMax({1, 0});
    // With the pivot at the bottom centre, scaling in SwapPanelFit shrinks the sheet towards the
    // screen's lower edge and leaves no gap there.
    panelRect->SetPivot({0.5f, 0});
    panelRect->SetSizeDelta({0, kPanelHeight});
    // This is the open position. The animator records it as the resting place, so it must not be
    // set to the hidden one here.
    panelRect->SetAnchoredPosition({0, 0});
    auto* fit = root->AddComponent<SwapPanelFit>();
    fit->_panel = panelRect;
    fit->_area = GameUiKit::Rect(root);
    auto* panelGroup = panel->AddComponent<engine::CanvasGroup>();
    auto* card = GameUiKit::Child("Card", panel);
    // The card reaches 60 below the panel, more than its corner radius of 56, so the rounded lower
    // corners lie beneath the panel's bottom edge.
    GameUiKit::Stretch(card)->SetOffsetMin({0, -60});
    // The card catches taps itself; otherwise a tap between the buttons would reach the dimming
    // layer and close the popup.
    Rounded(card, 56, "popup_background")->SetRaycastTarget(true);

    // The grabber at the panel's top edge, where it meets the score panel above.
    auto* edge = GameUiKit::Child("ScorePanelEdge", panel);
    Band(edge, true, -22, 12);
    auto* edgeRect = GameUiKit::Rect(edge);
    // Both anchors go to the top centre, so the size delta is the full size: a bar of 120 by 12,
    // whose radius of 6 gives it round ends.
    edgeRect->SetAnchorMin({0.5f, 1});
    edgeRect->SetAnchorMax({0.5f, 1});
    edgeRect->SetSizeDelta({120, 12});
    auto* edgeGroup = edge->AddComponent<engine::CanvasGroup>();
    Rounded(edge, 6, "ZellGray3");

    auto* title = GameUiKit::Child("Title", panel);
    Band(title, true, -68, 72, 140);
    auto* titleLabel = KeyCaption(title, 54, true, "Label", "game_screen_swap_tiles_popup_title");
    titleLabel->SetEnableAutoSizing(true);
    // Replaces the minimum of 28 set by KeyCaption, so the title shrinks no further than 36.
    titleLabel->SetFontSizeMin(36);

    auto* closeButton = GameUiKit::RoundCloseButton(panel, 96, {-80, -104}, PressTint());
    view->_closeButton = closeButton;

    auto* description = GameUiKit::Child("Description", panel);
    Band(description, true, -164, 100, 80);
    auto* descriptionLabel = GameUiKit::MakeLabel(description, 40, false, engine::TextAlignment::Center, "Label2");
    descriptionLabel->SetEnableAutoSizing(true);
    descriptionLabel->SetFontSizeMin(26);
    descriptionLabel->SetFontSizeMax(40);
    view->_descriptionText = descriptionLabel;

    // The tiles sit on their slots; a picked tile rises above its slot.
    auto* tiles = GameUiKit::Child("Tiles", panel);
    Band(tiles, true, kTileSide / 2 - 420, kTileSide, 24);
    auto* grid = tiles->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({kTileSide, kTileSide});
    grid->SetChildAlignment(engine::ChildAlignment::MiddleCenter);
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // As many columns as there are tiles, which keeps them in a single row.
    grid->SetConstraintCount(SwapPopupTemplates::LetterButtons);
    // The spacing is taken from the view, so the value exists in one place.
    grid->SetSpacing({view->_defaultHorizontalSpace, 0});
    view->_gridLayout = grid;
    // Slot and tile are added in the same pass: entry i of both lists belongs together, and i is
    // also the index the tile reports when it is toggled.
    for (int i = 0; i < SwapPopupTemplates::LetterButtons; ++i) {
        auto* slot = GameUiKit::Child("Slot" + std::to_string(i), tiles);
        GameUiKit::Rect(slot)->SetSizeDelta({kTileSide, kTileSide});
        Rounded(slot, 30, "ZellGray5");
        view->_emptyCells.emplace_back(slot);
        // The tile is a child of the slot, not of the grid. The grid places the slots, so a new
        // layout pass doesn't pull a raised tile back down.
        view->_letterButtons.emplace_back(BuildTile(slot, i));
    }

    auto* actions = GameUiKit::Child("Actions", panel);
    auto* actionsRect = GameUiKit::Rect(actions);
    actionsRect->SetAnchorMin({0, 0});
    actionsRect->SetAnchorMax({1, 0});
    actionsRect->SetPivot({0.5f, 0.5f});
    actionsRect->SetSizeDelta({0, kActionHeight + 12});
    actionsRect->SetAnchoredPosition({0, 150});
    auto* row = actions->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetChildAlignment(engine::ChildAlignment::MiddleCenter);
    row->SetSpacing(24);
    // The row positions the buttons but leaves their widths alone. Those are set through their
    // rects, and the resizers could not widen them if the row controlled the width. At first they
    // need 420 + 24 + 420 = 864.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);

    // Added before the buttons because their shadows are stored in it as they are made.
    auto* animator = root->AddComponent<SwapPopupAnimator>();

    // Swap and pass: a quiet button whose filled background fades in once a tile is picked.
    auto* pass = GameUiKit::Child("SwapAndPassButton", actions);
    auto* passRect = GameUiKit::Rect(pass);
    passRect->SetSizeDelta({kActionWidth, kActionHeight});
    animator->_swapAndPassButtonShadowImage = Shadow(pass);
    auto* passBack = GameUiKit::Child("Background", pass);
    GameUiKit::Stretch(passBack);
    // The quiet background stays in place underneath; the active one is laid over it and faded by
    // its own group.
    auto* passBackImage = Rounded(passBack, kActionHeight / 2, "ZellGray5");
    passBackImage->SetRaycastTarget(true);
    auto* passActive = GameUiKit::Child("ActiveBackground", pass);
    GameUiKit::Stretch(passActive);
    auto* passActiveGroup = passActive->AddComponent<engine::CanvasGroup>();
    // Matches the state with no tile picked, so the button starts out quiet.
    passActiveGroup->SetAlpha(0);
    Rounded(passActive, kActionHeight / 2, "button_tonal_background");
    engine::Label* passCaption = nullptr;
    auto* passResizer =
        InsetCaption(pass, passRect, "", "game_screen_swap_tiles_popup_button_swap_and_pass", &passCaption);
    auto* passButton = pass->AddComponent<engine::Button>();
    passButton->SetTargetGraphic(passBackImage);
    passButton->SetColors(PressTint());
    view->_swapAndPassButton = passButton;

    // Swap: a filled button with two faces, the shown one carrying the rewarded-ad mark.
    auto* swap = GameUiKit::Child("SwapButton", actions);
    auto* swapRect = GameUiKit::Rect(swap);
    swapRect->SetSizeDelta({kActionWidth, kActionHeight});
    animator->_swapButtonShadow = Shadow(swap);
    auto* swapBack = GameUiKit::Child("Background", swap);
    GameUiKit::Stretch(swapBack);
    // No theme key, since the animator tweens this colour between its active and inactive values.
    auto* swapBackImage = Rounded(swapBack, kActionHeight / 2, "");
    swapBackImage->SetRaycastTarget(true);

    auto* withAds = GameUiKit::Child("WithAds", swap);
    GameUiKit::Stretch(withAds);
    auto* faceRow = withAds->AddComponent<engine::HorizontalLayoutGroup>();
    faceRow->SetChildAlignment(engine::ChildAlignment::MiddleCenter);
    faceRow->SetSpacing(12);
    // The row sets its children's widths from their layout elements, which is why
    // SwapLabelWithLayoutResizer changes preferred widths and not rects.
    faceRow->SetChildControlWidth(true);
    faceRow->SetChildControlHeight(true);
    faceRow->SetChildForceExpandWidth(false);
    faceRow->SetChildForceExpandHeight(true);
    auto spacer = [&](const char* name) {
        auto* space = GameUiKit::Child(name, withAds);
        GameUiKit::Rect(space);
        auto* element = space->AddComponent<engine::LayoutElement>();
        element->SetPreferredWidth(kCaptionInset);
        // The spacers are the flexible children, so width left over is split between them and icon
        // and caption stay centred.
        element->SetFlexibleWidth(1);
        return element;
    };
    // The order of creation is the order from left to right: spacer, icon, caption, spacer.
    auto* leftSpace = spacer("LeftSpace");
    auto* icon = GameUiKit::Child("AdIcon", withAds);
    GameUiKit::Rect(icon);
    icon->AddComponent<engine::LayoutElement>()->SetPreferredWidth(56);
    auto* iconLabel = [&] {
        auto* l = icon->AddComponent<engine::Label>();
        l->SetFont(engine::Font::Default());
        l->SetFontSize(44);
        l->SetFontStyle(engine::kFontBold);
        l->SetAlignment(engine::TextAlignment::Center);
        l->SetEnableWordWrapping(false);
        l->SetRaycastTarget(false);
        l->SetText("\xE2\x96\xB6");
        return l;
    }();
    auto* adCaption = GameUiKit::Child("Caption", withAds);
    GameUiKit::Rect(adCaption);
    auto* adCaptionElement = adCaption->AddComponent<engine::LayoutElement>();
    // What remains after both spacers, the icon and three gaps: 420 - 80 - 56 - 36 = 248. The row
    // then fills the button exactly, and a caption that prefers 300 is reported as 52 short.
    adCaptionElement->SetPreferredWidth(kActionWidth - 2 * kCaptionInset - 56 - 3 * 12);
    auto* adCaptionLabel = KeyCaption(adCaption, kCaptionSize, true, "", "game_screen_swap_tiles_popup_button_swap");
    auto* rightSpace = spacer("RightSpace");
    auto* withAdsResizer = withAds->AddComponent<SwapLabelWithLayoutResizer>();
    // Both faces point at the same button rect, so widening through either resizer widens the one
    // swap button.
    withAdsResizer->_buttonRectTransform = swapRect;
    withAdsResizer->_label = adCaptionLabel;
    withAdsResizer->_labelLayoutElement = adCaptionElement;
    withAdsResizer->_leftSpace = leftSpace;
    withAdsResizer->_rightSpace = rightSpace;

    auto* withoutAds = GameUiKit::Child("WithoutAds", swap);
    GameUiKit::Stretch(withoutAds);
    engine::Label* plainCaption = nullptr;
    auto* withoutAdsResizer =
        InsetCaption(withoutAds, swapRect, "", "game_screen_swap_tiles_popup_button_swap", &plainCaption);
    // The face with the ad mark is shown by default; the view holds both and can switch between
    // them.
    withoutAds->SetActive(false);

    auto* swapButton = swap->AddComponent<engine::Button>();
    swapButton->SetTargetGraphic(swapBackImage);
    swapButton->SetColors(PressTint());
    view->_swapButton = swapButton;
    view->_swapButtonRectTransform = swapRect;
    view->_swapButtonWithAds = withAds;
    view->_swapButtonWithoutAds = withoutAds;

    auto* resizer = root->AddComponent<SwapButtonsResizer>();
    resizer->_swapButtonWithAdsResizer = withAdsResizer;
    resizer->_swapButtonWithoutAdsResizer = withoutAdsResizer;
    resizer->_swapAndPassButtonResizer = passResizer;
    resizer->_buttonsLayout = row;
    resizer->_buttonsLayoutRectTransform = actionsRect;

    animator->_canvasGroup = rootGroup;
    animator->_scorePanelEdgeCanvasGroup = edgeGroup;
    animator->_fadeoutCanvasGroup = fadeoutGroup;
    animator->_bottomPanelCanvasGroup = panelGroup;
    animator->_bottomPanelRectTransform = panelRect;
    animator->_swapButtonsResizer = resizer;
    animator->_swapButton = swapButton;
    animator->_swapButtonRectTransform = swapRect;
    animator->_swapButtonBackground = swapBackImage;
    // The captions of both faces go to the animator, so the hidden one has the current colour when
    // it is shown.
    animator->_swapButtonText = adCaptionLabel;
    animator->_swapButtonText2 = plainCaption;
    animator->_swapButtonIcon = iconLabel;
    animator->_swapAndPassButtonText = passCaption;
    animator->_swapAndPassActiveBackgroundCanvasGroup = passActiveGroup;
    animator->_swapPopupView = view;
    auto* colors = root->AddComponent<SwapPopupThemeColors>();
    colors->animator = animator;
    colors->view = view;
    // View and animator refer to each other, so both have to exist before the links can be made.
    view->_animator = animator;

    // Hidden until shown: the panel waits below the screen.
    fadeoutGroup->SetAlpha(0);
    edgeGroup->SetAlpha(0);
    // Comes last: switching the root on lets the components start, and by now their references are
    // filled in.
    root->SetActive(true);
    return root;
}

}  // namespace

void SwapPopupTemplates::Register() {
    GameUiKit::Register();
    // What is registered is a function that builds the tree, not a finished tree, so registering
    // creates no objects here.
    engine::Resources::RegisterTemplate(ViewPhone, [] { return BuildView(false); });
    engine::Resources::RegisterTemplate(ViewTablet, [] { return BuildView(true); });
}

}  // namespace game
