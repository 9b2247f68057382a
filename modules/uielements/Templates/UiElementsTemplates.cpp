#include "modules/uielements/Templates/UiElementsTemplates.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/themes/Components/ThemedComponent.hpp"
#include "modules/ui/Utils/EmptyGraphic.hpp"
#include "modules/uielements/Themes/ThemeSettingsUiElements.hpp"
#include "modules/uielements/UI/Windows/LoadingScreens/LoadingScreens.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

namespace uielements {

namespace {

using template_parts::Child;
using template_parts::Rect;

using Key = UiElementsThemeColorKey;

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

void Stretch(engine::RectTransform* rect, float inset = 0) {
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({-2 * inset, -2 * inset});
    rect->SetAnchoredPosition({0, 0});
}

void Themed(engine::Graphic* graphic, Key key, bool useAlpha = true) {
    auto* themed = graphic->gameObject()->AddComponent<themes::ThemedColorCommon>();
    themed->SetKey(std::string(ToString(key)));
    themed->SetGraphic(graphic);
    themed->SetUseAlpha(useAlpha);
}

engine::Image* RoundedImage(engine::GameObject* object, float radius, engine::Color color) {
    auto* image = object->AddComponent<engine::Image>();
    const int side = static_cast<int>(radius * 2 + 4);
    image->SetSprite(engine::SpriteFactory::RoundedRect(side, side, radius, engine::Color::White()));
    image->SetType(engine::Image::Type::Sliced);
    image->SetColor(color);
    return image;
}

engine::Label* MakeLabel(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                         localization::ProjectFontStyle style) {
    auto* label = object->AddComponent<engine::Label>();
    label->SetFont(engine::Font::Default());
    label->SetFontSize(size);
    label->SetFontStyle(bold ? engine::kFontBold : engine::kFontNormal);
    label->SetAlignment(alignment);
    label->SetEnableWordWrapping(true);
    label->SetRaycastTarget(false);
    // Follows the language's font when the fonts controller runs.
    object->AddComponent<localization::LocalizedLabelFont>()->FontStyle = style;
    return label;
}

ZellAnimatedButton* MakeButton(const std::string& name, engine::GameObject* parent, ButtonStyle style) {
    engine::GameObject* object = Child(name, parent);
    engine::RectTransform* root = Rect(object);
    root->SetSizeDelta({600, 144});
    auto* element = object->AddComponent<engine::LayoutElement>();
    element->SetPreferredHeight(144);
    engine::GameObject* body = Child("Body", object);
    Stretch(Rect(body));
    engine::GameObject* shadow = Child("Shadow", body);
    Stretch(Rect(shadow));
    Rect(shadow)->SetAnchoredPosition({0, -6});
    auto* shadowImage = RoundedImage(shadow, 36, {0, 0, 0, 0.15f});
    shadowImage->SetRaycastTarget(false);
    engine::GameObject* background = Child("Background", body);
    Stretch(Rect(background));
    auto* backgroundImage = RoundedImage(background, 36, {0, 0.48f, 1, 1});
    engine::GameObject* caption = Child("Text", body);
    engine::RectTransform* captionRect = Rect(caption);
    captionRect->SetSizeDelta({552, 60});
    auto* label =
        MakeLabel(caption, 44, true, engine::TextAlignment::Center, localization::ProjectFontStyle::BodyBlack);

    auto* button = object->AddComponent<ZellAnimatedButton>();
    button->Root = root;
    button->AnimationRect = Rect(body);
    button->Shadow = shadowImage;
    button->Background = backgroundImage;
    button->Text = label;
    button->LocalizedText = caption->GetComponent<localization::LocalizedLabelFont>();
    button->LayoutType = ButtonLayoutType::Large;
    button->Style = style;
    button->SetTransition(engine::Selectable::Transition::None);
    button->SetTargetGraphic(backgroundImage);
    return button;
}

engine::GameObject* BuildPopup(const std::string& name, const PopupLook& look) {
    engine::GameObject* root = engine::GameObject::Create(name);
    Stretch(Rect(root));
    auto* canvas = root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();

    engine::GameObject* back = Child("Back", root);
    Stretch(Rect(back));
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->SetColor({0, 0, 0, 0.45f});  // the authored backdrop alpha

    engine::GameObject* parent = Child("Parent", root);
    Stretch(Rect(parent), look.margin);

    engine::GameObject* content = Child("Content", parent);
    engine::RectTransform* contentRect = Rect(content);
    contentRect->SetAnchorMin({0.5f, 0.5f});
    contentRect->SetAnchorMax({0.5f, 0.5f});
    contentRect->SetPivot({0.5f, 0.5f});
    contentRect->SetSizeDelta({look.width, 600});
    auto* group = content->AddComponent<engine::CanvasGroup>();
    auto* panel = RoundedImage(content, 48, engine::Color::White());
    Themed(panel, Key::popup_background);
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetPadding({look.padding, look.padding, look.padding, look.padding});
    layout->SetSpacing(32);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    auto* element = content->AddComponent<engine::LayoutElement>();
    element->SetPreferredWidth(look.width);
    element->SetMinWidth(look.minWidth);
    auto* fitter = content->AddComponent<engine::ContentSizeFitter>();
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);

    auto* title = MakeLabel(Child("Title", content), look.titleSize, true, engine::TextAlignment::Top,
                            localization::ProjectFontStyle::Title2Bold);
    Themed(title, Key::popup_title);
    auto* text = MakeLabel(Child("Text", content), look.textSize, false, engine::TextAlignment::Top,
                           localization::ProjectFontStyle::BodyDefault);
    Themed(text, Key::popup_text);

    engine::GameObject* buttons = Child("Buttons", content);
    auto* buttonsLayout = buttons->AddComponent<engine::VerticalLayoutGroup>();
    buttonsLayout->SetSpacing(24);
    buttonsLayout->SetChildControlWidth(true);
    buttonsLayout->SetChildControlHeight(true);
    buttonsLayout->SetChildForceExpandWidth(true);
    buttonsLayout->SetChildForceExpandHeight(false);
    ZellAnimatedButton* button1 = MakeButton("Button1", buttons, ButtonStyle::Filled);
    engine::GameObject* container = Child("Button2Container", buttons);
    auto* containerLayout = container->AddComponent<engine::VerticalLayoutGroup>();
    containerLayout->SetChildControlWidth(true);
    containerLayout->SetChildControlHeight(true);
    containerLayout->SetChildForceExpandHeight(false);
    ZellAnimatedButton* button2 = MakeButton("Button2", container, ButtonStyle::Tonal);

    auto* view = root->AddComponent<ZellPopupView>();
    view->_button1 = button1;
    view->_button2 = button2;
    view->_rootCanvas = canvas;
    view->Title = title;
    view->Text = text;
    view->Button2Container = container;
    view->ParentRect = Rect(parent);
    view->ContentSizeFitter = fitter;
    view->ContentLayoutElement = element;
    view->ContentLayoutGroup = layout;
    auto* animation = root->AddComponent<ZellPopupAnimation>();
    animation->_back = backImage;
    animation->_content = group;
    return root;
}

// A full-screen cover with a spinner-like ring, a caption and a back button.
void BuildLoadingCover(engine::GameObject* root, float iconSize, engine::Button*& backButton) {
    Stretch(Rect(root));
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* background = root->AddComponent<engine::Image>();
    Themed(background, Key::screen_loader_bg);

    engine::GameObject* icon = Child("Icon", root);
    Rect(icon)->SetSizeDelta({iconSize, iconSize});
    auto* ring = icon->AddComponent<engine::Image>();
    ring->SetSprite(engine::SpriteFactory::Ring(static_cast<int>(iconSize), iconSize / 10, engine::Color::White()));
    ring->SetRaycastTarget(false);
    Themed(ring, Key::screen_loader_icon);

    engine::GameObject* caption = Child("Caption", root);
    Rect(caption)->SetSizeDelta({800, 80});
    Rect(caption)->SetAnchoredPosition({0, -iconSize});
    auto* label =
        MakeLabel(caption, 44, false, engine::TextAlignment::Center, localization::ProjectFontStyle::BodyDefault);
    Themed(label, Key::screen_loader_text);
    caption->AddComponent<localization::LocalizedLabelTextField>()->SetKeyProperty("common_loading");

    engine::GameObject* back = Child("BackButton", root);
    engine::RectTransform* backRect = Rect(back);
    backRect->SetAnchorMin({0, 1});
    backRect->SetAnchorMax({0, 1});
    backRect->SetPivot({0, 1});
    backRect->SetSizeDelta({240, 120});
    backRect->SetAnchoredPosition({32, -96});
    auto* backImage = back->AddComponent<ui::EmptyGraphic>();
    backButton = back->AddComponent<engine::Button>();
    backButton->SetTargetGraphic(backImage);
    engine::GameObject* backCaption = Child("Text", back);
    Stretch(Rect(backCaption));
    auto* backLabel =
        MakeLabel(backCaption, 44, true, engine::TextAlignment::Left, localization::ProjectFontStyle::BodyBold);
    Themed(backLabel, Key::main_color);
    backCaption->AddComponent<localization::LocalizedLabelTextField>()->SetKeyProperty("common_back");
}

engine::GameObject* BuildLoadingScreen(const std::string& name, float iconSize) {
    engine::GameObject* root = engine::GameObject::Create(name);
    engine::Button* backButton = nullptr;
    BuildLoadingCover(root, iconSize, backButton);
    root->AddComponent<LoadingScreen>()->_backButton = backButton;
    return root;
}

engine::GameObject* BuildZellLoadingScreen(const std::string& name, float iconSize) {
    engine::GameObject* root = engine::GameObject::Create(name);
    engine::Button* backButton = nullptr;
    BuildLoadingCover(root, iconSize, backButton);
    auto* view = root->AddComponent<ZellLoadingScreenView>();
    view->_backButton = backButton;
    view->_canvas = root->GetComponent<engine::Canvas>();
    return root;
}

}  // namespace

void UiElementsTemplates::Register(ui::UiSceneSettings& settings) {
    ui::RegisterWindow<ZellPopupView>(settings, {.phone = [] { return BuildPopup(PopupPhone, kPhonePopup); },
                                                 .tablet = [] { return BuildPopup(PopupTablet, kTabletPopup); },
                                                 .phoneName = PopupPhone,
                                                 .tabletName = PopupTablet});
    ui::RegisterWindow<ZellLoadingScreenView>(
        settings, {.phone = [] { return BuildZellLoadingScreen(ZellLoadingScreenPhone, 160); },
                   .tablet = [] { return BuildZellLoadingScreen(ZellLoadingScreenTablet, 200); },
                   .phoneName = ZellLoadingScreenPhone,
                   .tabletName = ZellLoadingScreenTablet});
    ui::RegisterWindow<LoadingScreen>(settings, {.phone = [] { return BuildLoadingScreen(LoadingScreenPhone, 160); },
                                                 .tablet = [] { return BuildLoadingScreen(LoadingScreenTablet, 200); },
                                                 .phoneName = LoadingScreenPhone,
                                                 .tabletName = LoadingScreenTablet});
}

}  // namespace uielements
