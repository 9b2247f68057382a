#include "game/UI/Windows/PopUps/CommonPopupsTemplates.hpp"

#include <string>
#include <string_view>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

namespace game {

namespace {

// Sizes in canvas units of the 1080 x 1920 reference screen.
struct PopupLook {
    float width;     // the body's authored width
    float minWidth;  // what it may shrink to on a narrow screen
    float margin;    // kept free around the body
    float padding;
    float titleSize;
    float textSize;
};
constexpr PopupLook kPhonePopup{840, 600, 48, 56, 56, 42};
constexpr PopupLook kTabletPopup{760, 600, 96, 64, 52, 40};
constexpr float kButtonHeight = 144;

engine::Label* PopupLabel(engine::GameObject* object, float size, bool bold, std::string_view colorKey,
                          localization::ProjectFontStyle style) {
    auto* label = GameUiKit::MakeLabel(object, size, bold, engine::TextAlignment::Top, colorKey);
    label->SetEnableWordWrapping(true);
    // Follows the language's font when the fonts controller runs.
    object->AddComponent<localization::LocalizedLabelFont>()->FontStyle = style;
    return label;
}

// A full-width button of the popup: filled for the answer the popup offers, tonal for the way out.
uielements::ZellAnimatedButton* PopupButton(const std::string& name, engine::GameObject* parent, bool filled) {
    engine::GameObject* object = GameUiKit::Child(name, parent);
    engine::RectTransform* root = GameUiKit::Rect(object);
    root->SetSizeDelta({600, kButtonHeight});
    object->AddComponent<engine::LayoutElement>()->SetPreferredHeight(kButtonHeight);
    engine::GameObject* body = GameUiKit::Child("Body", object);
    GameUiKit::Stretch(body);
    engine::GameObject* shadow = GameUiKit::Child("Shadow", body);
    GameUiKit::Stretch(shadow)->SetAnchoredPosition({0, -6});
    auto* shadowImage = GameUiKit::RoundedImage(shadow, ButtonRounding::Around,
                                                filled ? "button_filled_shadow" : "button_disabled_shadow");
    shadowImage->SetRaycastTarget(false);
    engine::GameObject* background = GameUiKit::Child("Background", body);
    GameUiKit::Stretch(background);
    auto* backgroundImage = GameUiKit::RoundedImage(background, ButtonRounding::Around,
                                                    filled ? "button_background" : "button_tonal_background");
    backgroundImage->SetRaycastTarget(true);
    engine::GameObject* caption = GameUiKit::Child("Text", body);
    GameUiKit::Stretch(caption)->SetOffsetMin({48, 0});
    GameUiKit::Rect(caption)->SetOffsetMax({-48, 0});
    auto* label = GameUiKit::MakeLabel(caption, 44, true, engine::TextAlignment::Center,
                                       filled ? "button_text" : "button_tonal_text");
    // A long caption in another language shrinks instead of running out of the button.
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(30);
    label->SetFontSizeMax(44);
    caption->AddComponent<localization::LocalizedLabelFont>()->FontStyle = localization::ProjectFontStyle::BodyBlack;

    auto* button = object->AddComponent<uielements::ZellAnimatedButton>();
    button->Root = root;
    button->AnimationRect = GameUiKit::Rect(body);
    button->Shadow = shadowImage;
    button->Background = backgroundImage;
    button->Text = label;
    button->LocalizedText = caption->GetComponent<localization::LocalizedLabelFont>();
    button->LayoutType = uielements::ButtonLayoutType::Large;
    // The theme colours its parts; a style would paint over them.
    button->Style = uielements::ButtonStyle::None;
    button->EnableStyleUpdate = false;
    button->SetTransition(engine::Selectable::Transition::None);
    button->SetTargetGraphic(backgroundImage);
    return button;
}

engine::VerticalLayoutGroup* Column(engine::GameObject* object, float spacing) {
    auto* layout = object->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    return layout;
}

engine::GameObject* BuildPopup(const std::string& name, const PopupLook& look) {
    engine::GameObject* root = engine::GameObject::Create(name);
    GameUiKit::Stretch(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();

    // The dimmed screen behind takes every touch, so nothing below can be hit. Fixed, not themed:
    // the show animation fades it in to this alpha.
    engine::GameObject* back = GameUiKit::Child("Back", root);
    GameUiKit::Stretch(back);
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->SetColor({0, 0, 0, 0.45f});

    engine::GameObject* parent = GameUiKit::Child("Parent", root);
    GameUiKit::Stretch(parent)->SetSizeDelta({-2 * look.margin, -2 * look.margin});

    engine::GameObject* content = GameUiKit::Child("Content", parent);
    engine::RectTransform* contentRect = GameUiKit::Rect(content);
    contentRect->SetAnchorMin({0.5f, 0.5f});
    contentRect->SetAnchorMax({0.5f, 0.5f});
    contentRect->SetPivot({0.5f, 0.5f});
    contentRect->SetSizeDelta({look.width, 600});
    auto* group = content->AddComponent<engine::CanvasGroup>();
    // The card behind the column is no row of it.
    GameUiKit::BlockBackground(content)->gameObject()->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    auto* layout = Column(content, 32);
    layout->SetPadding({look.padding, look.padding, look.padding, look.padding});
    auto* element = content->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(look.width);
    element->SetMinWidth(look.minWidth);
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

    auto* title = PopupLabel(GameUiKit::Child("Title", content), look.titleSize, true, "popup_title",
                             localization::ProjectFontStyle::Title2Bold);
    auto* text = PopupLabel(GameUiKit::Child("Text", content), look.textSize, false, "popup_text",
                            localization::ProjectFontStyle::BodyDefault);

    engine::GameObject* buttons = GameUiKit::Child("Buttons", content);
    Column(buttons, 24);
    uielements::ZellAnimatedButton* button1 = PopupButton("Button1", buttons, true);
    engine::GameObject* container = GameUiKit::Child("Button2Container", buttons);
    Column(container, 0);
    uielements::ZellAnimatedButton* button2 = PopupButton("Button2", container, false);

    auto* view = root->AddComponent<uielements::ZellPopupView>();
    view->_button1 = button1;
    view->_button2 = button2;
    view->_rootCanvas = canvas;
    view->Title = title;
    view->Text = text;
    view->Button2Container = container;
    view->ParentRect = GameUiKit::Rect(parent);
    view->ContentSizeFitter = fitter;
    view->ContentLayoutElement = element;
    view->ContentLayoutGroup = layout;
    auto* animation = root->AddComponent<uielements::ZellPopupAnimation>();
    animation->_back = backImage;
    animation->_content = group;
    return root;
}

}  // namespace

void CommonPopupsTemplates::Register(ui::UiSceneSettings& settings) {
    ui::RegisterWindow<uielements::ZellPopupView>(settings,
                                                  {.phone = [] { return BuildPopup(PopupPhone, kPhonePopup); },
                                                   .tablet = [] { return BuildPopup(PopupTablet, kTabletPopup); },
                                                   .phoneName = PopupPhone,
                                                   .tabletName = PopupTablet});
}

}  // namespace game
