/*
 * Builds the difficulty popup's object trees in code and registers them as templates. BuildFrame
 * makes the frame and leaves references to its key objects in a component on the root, because the
 * view is added after the frame is complete. Build then adds the view, and Wire copies the
 * references into its fields. BuildSelectDifficulty adds the list component on top, which later
 * creates its buttons by the template name registered here.
 */
#include "game/UI/Windows/SelectDifficultyWindow/DifficultySheetTemplates.hpp"

#include "engine/core/Resources.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Windows/SelectDifficultyWindow/SelectDifficultyWindowController.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Utils/SafeArea.hpp"

namespace game {

namespace {

constexpr float kPhoneMargin = 24;
constexpr float kTabletWidth = 640;
constexpr float kCardPadding = 40;
constexpr float kSpacing = 20;

// Where the frame keeps the objects `Wire` hands to the view.
struct FrameRefs : engine::Component {
    // Set on a phone only, as is `cancel`; on a tablet both stay empty and Wire passes neither on.
    engine::Ref<engine::Image> overlay;
    engine::Ref<ZellButton> dismiss;
    engine::Ref<ZellButton> cancel;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<ui::SafeAreaContent> safeArea;
};

// Rows get the full width but just their preferred height, as height is controlled and not
// force-expanded. Rows of a fixed height therefore carry a LayoutElement.
engine::VerticalLayoutGroup* Column(engine::GameObject* object, float spacing, float padding) {
    auto* layout = object->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetPadding({padding, padding, padding, padding});
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    return layout;
}

// A card behind a column that is no row of it.
void Card(engine::GameObject* object) {
    GameUiKit::BlockBackground(object)->gameObject()->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
}

// A whole-area tap target that closes the popup.
ZellButton* TapToCancel(engine::GameObject* object, engine::Image* image) {
    image->SetRaycastTarget(true);
    auto* button = object->AddComponent<engine::Button>();
    // No press tint here: on a phone this image is the overlay, whose alpha the show and hide
    // animate.
    button->SetTransition(engine::Selectable::Transition::None);
    button->SetTargetGraphic(image);
    auto* wrapper = object->AddComponent<ZellButton>();
    wrapper->SetButton(button);
    return wrapper;
}

engine::Label* FittedLabel(engine::GameObject* object, float size, bool bold, const char* colorKey) {
    auto* label = GameUiKit::MakeLabel(object, size, bold, engine::TextAlignment::Center, colorKey);
    label->SetEnableWordWrapping(false);
    // A longer text in another language shrinks instead of running out.
    label->SetEnableAutoSizing(true);
    // A label of size 46 can go down to 27.6.
    label->SetFontSizeMin(size * 0.6f);
    label->SetFontSizeMax(size);
    return label;
}

// Reuses the plain button without parent or caption; SelectDifficultyButton::Init writes the text
// on each instance. The fields are filled after AddComponent, so an Awake that has already run
// found no button, and Init has to subscribe instead.
engine::GameObject* BuildButtonTemplate() {
    ZellButton* wrapper = nullptr;
    engine::GameObject* object = DifficultySheetTemplates::DifficultyButton(nullptr, "", wrapper);
    auto* select = object->AddComponent<SelectDifficultyButton>();
    select->_button = wrapper;
    select->_label = object->GetComponentInChildren<engine::Label>(true);
    return object;
}

}  // namespace

engine::GameObject* DifficultySheetTemplates::DifficultyButton(engine::GameObject* parent, const std::string& caption,
                                                               ZellButton*& button) {
    engine::GameObject* object = GameUiKit::Child(DifficultySheetTemplates::ButtonTemplate, parent);
    // The width of 600 is a starting value: in the Buttons column the layout sets the width, and
    // the height comes from the preferred 132.
    GameUiKit::Rect(object)->SetSizeDelta({600, kButtonHeight});
    object->AddComponent<engine::LayoutElement>()->SetPreferredHeight(kButtonHeight);
    engine::GameObject* background = GameUiKit::Child("Background", object);
    GameUiKit::Stretch(background);
    auto* image = GameUiKit::RoundedImage(background, ButtonRounding::Around, "button_tonal_background");
    image->SetRaycastTarget(true);
    engine::GameObject* text = GameUiKit::Child("Text", object);
    // Insets the caption by 40 on both sides, so a button 600 wide leaves 520 for the text before
    // it starts to shrink.
    GameUiKit::Stretch(text)->SetOffsetMin({40, 0});
    GameUiKit::Rect(text)->SetOffsetMax({-40, 0});
    FittedLabel(text, 46, true, "button_tonal_text")->SetText(caption);
    auto* toolkit = object->AddComponent<engine::Button>();
    toolkit->SetTargetGraphic(image);
    toolkit->SetColors(GameUiKit::PressTint());
    button = object->AddComponent<ZellButton>();
    button->SetButton(toolkit);
    return object;
}

// Has to run before SelectDifficultyContent::CreateButtons, which makes no buttons while this name
// has no template.
void DifficultySheetTemplates::RegisterButtonTemplate() {
    engine::Resources::RegisterTemplate(ButtonTemplate, [] { return BuildButtonTemplate(); });
}

// The tree is root, then the back layer and the safe area; the content inside the safe area holds
// the sheet with title and buttons and, on a phone, the cancel card. The buttons holder is
// returned empty for the caller to fill, while the other objects travel to Wire in FrameRefs.
DifficultySheetTemplates::Parts DifficultySheetTemplates::BuildFrame(const std::string& name, bool tablet) {
    Parts parts;
    engine::GameObject* root = engine::GameObject::Create(name);
    parts.root = root;
    GameUiKit::Stretch(root);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* refs = root->AddComponent<FrameRefs>();

    // The layer behind the popup takes every touch, so nothing below can be hit, and a tap on
    // it cancels. A phone dims the screen (fixed, not themed: the show fades it in to this
    // alpha); a tablet keeps the screen as it is.
    engine::GameObject* back = GameUiKit::Child(tablet ? "Dismiss" : "Back", root);
    GameUiKit::Stretch(back);
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->SetColor(tablet ? engine::Color{0, 0, 0, 0} : engine::Color{0, 0, 0, 0.45f});
    refs->dismiss = TapToCancel(back, backImage);
    if (!tablet) refs->overlay = backImage;

    engine::GameObject* safe = GameUiKit::Child("SafeArea", root);
    GameUiKit::Stretch(safe);
    refs->safeArea = safe->AddComponent<ui::SafeAreaContent>();

    engine::GameObject* content = GameUiKit::Child("Content", safe);
    engine::RectTransform* contentRect = GameUiKit::Rect(content);
    // The bottom centre is the point that sits on the screen's bottom or on the button's top.
    contentRect->SetPivot({0.5f, 0});
    if (tablet) {
        // Anchored to a point, so the width is fixed at 640. This place holds until
        // BindContentToRect moves the card to its button; without a target the card's bottom edge
        // stays at the centre of the safe area.
        contentRect->SetAnchorMin({0.5f, 0.5f});
        contentRect->SetAnchorMax({0.5f, 0.5f});
        contentRect->SetSizeDelta({kTabletWidth, 400});
    } else {
        contentRect->SetAnchorMin({0, 0});
        contentRect->SetAnchorMax({1, 0});
        // With anchors at both sides the width is relative to the parent: -48 leaves 24 free on
        // each side, so a safe area 1080 wide gives a sheet of 1032.
        contentRect->SetSizeDelta({-2 * kPhoneMargin, 400});
    }
    contentRect->SetAnchoredPosition({0, 0});
    refs->content = contentRect;
    refs->group = content->AddComponent<engine::CanvasGroup>();
    auto* layout = Column(content, kSpacing, 0);
    if (!tablet) layout->SetPadding({0, 0, 0, kPhoneMargin});
    // Replaces the starting height of 400 with what the rows need. With three buttons on a phone
    // the button column is 3 * 132 + 2 * 20 = 436, the sheet 40 + 72 + 20 + 436 + 40 = 608, and
    // the content 608 + 20 + 148 + 24 = 800. HiddenPosition reads this height to know how far down
    // the sheet must go.
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);

    engine::GameObject* sheet = GameUiKit::Child("Sheet", content);
    Card(sheet);
    Column(sheet, kSpacing, kCardPadding);
    engine::GameObject* title = GameUiKit::Child("Title", sheet);
    title->AddComponent<engine::LayoutElement>()->SetPreferredHeight(72);
    FittedLabel(title, tablet ? 44 : 48, true, "popup_title");
    title->AddComponent<localization::LocalizedLabelTextField>()->SetKeyProperty("select_difficulty_title");
    parts.buttons = GameUiKit::Child("Buttons", sheet);
    Column(parts.buttons, kSpacing, 0);

    // A phone's sheet ends in its own cancel card, within reach of the thumb; a tablet cancels
    // with a tap beside the card.
    if (!tablet) {
        engine::GameObject* cancel = GameUiKit::Child("Cancel", content);
        cancel->AddComponent<engine::LayoutElement>()->SetPreferredHeight(kButtonHeight + 16);
        engine::GameObject* card = GameUiKit::Child("Card", cancel);
        GameUiKit::Stretch(card);
        auto* cardImage = GameUiKit::RoundedImage(card, ButtonRounding::Around, "popup_background");
        cardImage->SetRaycastTarget(true);
        engine::GameObject* text = GameUiKit::Child("Text", cancel);
        GameUiKit::Stretch(text)->SetOffsetMin({40, 0});
        GameUiKit::Rect(text)->SetOffsetMax({-40, 0});
        FittedLabel(text, 48, true, "main_color");
        text->AddComponent<localization::LocalizedLabelTextField>()->SetKeyProperty("common_cancel");
        auto* toolkit = cancel->AddComponent<engine::Button>();
        toolkit->SetTargetGraphic(cardImage);
        toolkit->SetColors(GameUiKit::PressTint());
        auto* wrapper = cancel->AddComponent<ZellButton>();
        wrapper->SetButton(toolkit);
        refs->cancel = wrapper;
    }
    return parts;
}

// Needs a root made by BuildFrame, since it reads FrameRefs without a check. The content rect
// serves twice: it is the object that moves and the one whose height is measured.
void DifficultySheetTemplates::Wire(const Parts& parts, bool tablet, DifficultySheetView& view) {
    auto* refs = parts.root->GetComponent<FrameRefs>();
    view._cancelButtons.emplace_back(refs->dismiss);
    if (refs->cancel) view._cancelButtons.emplace_back(refs->cancel);
    view._animatedContentTransform = refs->content;
    view._contentSizeProviderTransform = refs->content;
    view._contentCanvasGroup = refs->group;
    // ShowLogic deactivates the overlay's object on a tablet. Handing over the clear layer there
    // would switch off the tap that dismisses the popup.
    if (!tablet) view._backOverlay = refs->overlay;
    view.SetSafeArea(refs->safeArea.Get());
}

namespace {

// The controller reaches the list through `view->content`; left unset, the popup would open
// without buttons.
engine::GameObject* BuildSelectDifficulty(const char* name, bool tablet) {
    SelectDifficultyWindowView* view = nullptr;
    auto parts = DifficultySheetTemplates::Build(name, tablet, view);
    auto* content = parts.root->AddComponent<SelectDifficultyContent>();
    content->_buttonTemplate = DifficultySheetTemplates::ButtonTemplate;
    content->_buttonsRoot = GameUiKit::Rect(parts.buttons);
    view->content = content;
    return parts.root;
}

}  // namespace

// The flag given to each builder has to agree with DifficultySheetView::IsTablet, which the view
// asks again whenever it shows, hides or turns. A tablet frame played as a phone sheet would slide
// up from below instead of fading in at its button.
void SelectDifficultyWindowTemplates::Register(ui::UiSceneSettings& settings) {
    DifficultySheetTemplates::RegisterButtonTemplate();
    ui::RegisterWindow<SelectDifficultyWindowView>(
        settings, {.phone = [] { return BuildSelectDifficulty("SelectDifficultyWindowView", false); },
                   .tablet = [] { return BuildSelectDifficulty("SelectDifficultyWindowView-tablet", true); }});
}

}  // namespace game
