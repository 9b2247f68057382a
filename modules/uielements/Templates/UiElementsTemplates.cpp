/*
 * Builds the object trees of the popup and of two loading screens in code and registers them by
 * name. Register hands ui::RegisterWindow a phone and a tablet builder for each window; the pair
 * differs in name and in shell look or icon size. Popups go through a shared shell that is given
 * callbacks for its panel, labels and buttons, while both loading screens are the same cover with
 * a different view component added last. Theme components next to the graphics carry the colour
 * keys, and localization components carry the caption keys, so no caption text is written here.
 */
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

using namespace template_parts;

using Key = UiElementsThemeColorKey;

// The theme component sits on the graphic's own object and holds the key as text, so the popup
// shell can pass keys as plain strings. The key is not checked against the enum here.
void Themed(engine::Graphic* graphic, std::string key) {
    auto* themed = graphic->gameObject()->AddComponent<themes::ThemedColorCommon>();
    themed->SetKey(std::move(key));
    themed->SetGraphic(graphic);
    themed->SetUseAlpha(true);
}

// An enum key travels as its member name: Key::main_color becomes "main_color".
void Themed(engine::Graphic* graphic, Key key) { Themed(graphic, std::string(ToString(key))); }

engine::Image* RoundedImage(engine::GameObject* object, float radius, engine::Color color) {
    // The qualification is needed: inside this namespace the three-argument function hides the
    // two-argument one of the same name.
    auto* image = template_parts::RoundedImage(object, radius);
    image->SetColor(color);
    return image;
}

// Each label made here also gets a LocalizedLabelFont on the same object. MakeButton fetches that
// component back from its caption, so removing it would leave the button's LocalizedText null.
engine::Label* MakeLabel(engine::GameObject* object, float size, bool bold, engine::TextAlignment alignment,
                         localization::ProjectFontStyle style) {
    auto* label = PlainLabel(object, size, bold, alignment, true);
    // Follows the language's font when the fonts controller runs.
    object->AddComponent<localization::LocalizedLabelFont>()->FontStyle = style;
    return label;
}

// Assembles a button as root, body and three layers, then wires them into ZellAnimatedButton. No
// theme component is attached to the layers: their colours are plain start values, and the look is
// passed on as `style`.
ZellAnimatedButton* MakeButton(const std::string& name, engine::GameObject* parent, ButtonStyle style) {
    engine::GameObject* object = Child(name, parent);
    engine::RectTransform* root = Rect(object);
    root->SetSizeDelta({600, 144});
    // Repeats the 144 of the size above for layout groups, which go by the preferred height;
    // change both together.
    auto* element = object->AddComponent<engine::LayoutElement>();
    element->SetPreferredHeight(144);
    // Body is handed over as AnimationRect, apart from Root, so moving or scaling it takes shadow,
    // background and caption along while the size seen by a layout stays put.
    engine::GameObject* body = Child("Body", object);
    Stretch(body);
    engine::GameObject* shadow = Child("Shadow", body);
    Stretch(shadow);
    // The layers are created back to front: shadow, background, text. The shadow is as large as
    // the body but 6 lower, and it takes no raycasts, so the strip that sticks out below does not
    // react to taps.
    Rect(shadow)->SetAnchoredPosition({0, -6});
    auto* shadowImage = RoundedImage(shadow, 36, {0, 0, 0, 0.15f});
    shadowImage->SetRaycastTarget(false);
    engine::GameObject* background = Child("Background", body);
    Stretch(background);
    auto* backgroundImage = RoundedImage(background, 36, {0, 0.48f, 1, 1});
    engine::GameObject* caption = Child("Text", body);
    engine::RectTransform* captionRect = Rect(caption);
    // 552 of the 600 width leaves 48 for the side margins, 24 each when centred.
    captionRect->SetSizeDelta({552, 60});
    auto* label =
        MakeLabel(caption, 44, true, engine::TextAlignment::Center, localization::ProjectFontStyle::BodyBlack);

    // The fields are filled only after AddComponent returns, so code that runs during the adding
    // cannot rely on them yet.
    auto* button = object->AddComponent<ZellAnimatedButton>();
    button->Root = root;
    button->AnimationRect = Rect(body);
    button->Shadow = shadowImage;
    button->Background = backgroundImage;
    button->Text = label;
    button->LocalizedText = caption->GetComponent<localization::LocalizedLabelFont>();
    button->LayoutType = ButtonLayoutType::Large;
    button->Style = style;
    // With no transition the Selectable base leaves the background's colour alone, although the
    // background is its target graphic.
    button->SetTransition(engine::Selectable::Transition::None);
    button->SetTargetGraphic(backgroundImage);
    return button;
}

engine::GameObject* BuildPopup(const std::string& name, const PopupShellLook& look) {
    // The shell decides the structure and these callbacks supply the parts in this module's look.
    // Colour keys cross that border as strings, hence the ToString calls for the title and text
    // keys.
    return BuildPopupShell(name, look,
                           {.panel =
                                [](engine::GameObject* content) {
                                    Themed(RoundedImage(content, 48, engine::Color::White()), Key::popup_background);
                                },
                            .label =
                                [](engine::GameObject* object, float size, bool bold, const std::string& colorKey,
                                   localization::ProjectFontStyle style) {
                                    // Popup labels are top aligned, whatever size, weight or style
                                    // the shell asks for.
                                    auto* label = MakeLabel(object, size, bold, engine::TextAlignment::Top, style);
                                    Themed(label, colorKey);
                                    return label;
                                },
                            .button =
                                [](const std::string& button, engine::GameObject* parent, bool filled) {
                                    return MakeButton(button, parent,
                                                      filled ? ButtonStyle::Filled : ButtonStyle::Tonal);
                                },
                            .titleKey = std::string(ToString(Key::popup_title)),
                            .textKey = std::string(ToString(Key::popup_text))});
}

// A full-screen cover with a spinner-like ring, a caption and a back button.
void BuildLoadingCover(engine::GameObject* root, float iconSize, engine::Button*& backButton) {
    // Expects a fresh root, since it adds a canvas, a raycaster and a background to it. The button
    // is returned through `backButton`, because each caller stores it in a different view type.
    Stretch(root);
    // BuildZellLoadingScreen reads this canvas back with GetComponent, so it has to stay on the
    // root itself.
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* background = root->AddComponent<engine::Image>();
    Themed(background, Key::screen_loader_bg);

    engine::GameObject* icon = Child("Icon", root);
    Rect(icon)->SetSizeDelta({iconSize, iconSize});
    auto* ring = icon->AddComponent<engine::Image>();
    // The ring's band grows with the icon: 16 for a size of 160, 20 for 200. The sprite is white
    // so that the theme colour tints it unchanged.
    ring->SetSprite(engine::SpriteFactory::Ring(static_cast<int>(iconSize), iconSize / 10, engine::Color::White()));
    ring->SetRaycastTarget(false);
    Themed(ring, Key::screen_loader_icon);

    engine::GameObject* caption = Child("Caption", root);
    Rect(caption)->SetSizeDelta({800, 80});
    // Moving down by the icon's own size keeps the caption clear of a larger ring: 160 down on the
    // phone, 200 on the tablet.
    Rect(caption)->SetAnchoredPosition({0, -iconSize});
    auto* label =
        MakeLabel(caption, 44, false, engine::TextAlignment::Center, localization::ProjectFontStyle::BodyDefault);
    Themed(label, Key::screen_loader_text);
    caption->AddComponent<localization::LocalizedLabelTextField>()->SetKeyProperty("common_loading");

    engine::GameObject* back = Child("BackButton", root);
    // Anchored to the top left corner, 32 in and 96 down. The 240 by 120 area is larger than the
    // text needs, which gives a comfortable tap target.
    Place(back, {0, 1}, {0, 1}, {32, -96}, {240, 120});
    // The button needs a graphic as its target, but the caption is the part meant to be seen, so
    // no sprite or colour is set here.
    auto* backImage = back->AddComponent<ui::EmptyGraphic>();
    backButton = back->AddComponent<engine::Button>();
    backButton->SetTargetGraphic(backImage);
    engine::GameObject* backCaption = Child("Text", back);
    Stretch(backCaption);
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

// Same cover as BuildLoadingScreen, but this view also needs the root's canvas, so the cover must
// be built before the view is wired.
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

// Each name constant is used twice, as the root object's name and as the registered name; keep the
// two uses the same.
void UiElementsTemplates::Register(ui::UiSceneSettings& settings) {
    ui::RegisterWindow<ZellPopupView>(settings, {.phone = [] { return BuildPopup(PopupPhone, kPhonePopupShell); },
                                                 .tablet = [] { return BuildPopup(PopupTablet, kTabletPopupShell); },
                                                 .phoneName = PopupPhone,
                                                 .tabletName = PopupTablet});
    ui::RegisterWindow<ZellLoadingScreenView>(
        settings, {.phone = [] { return BuildZellLoadingScreen(ZellLoadingScreenPhone, 160); },
                   .tablet = [] { return BuildZellLoadingScreen(ZellLoadingScreenTablet, 200); },
                   .phoneName = ZellLoadingScreenPhone,
                   .tabletName = ZellLoadingScreenTablet});
    // Uses the same icon sizes as the window above, 160 for phone and 200 for tablet, so the two
    // loading screens match.
    ui::RegisterWindow<LoadingScreen>(settings, {.phone = [] { return BuildLoadingScreen(LoadingScreenPhone, 160); },
                                                 .tablet = [] { return BuildLoadingScreen(LoadingScreenTablet, 200); },
                                                 .phoneName = LoadingScreenPhone,
                                                 .tabletName = LoadingScreenTablet});
}

}  // namespace uielements
