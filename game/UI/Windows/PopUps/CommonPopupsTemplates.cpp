/*
 * Builds the shared popup for phone and tablet from the elements' popup shell, dressed with the
 * game's UI kit. BuildPopup hands the shell three callbacks, for the card, the labels and the
 * buttons, and the shell's look is what sets the two sizes apart. Register passes the builders as
 * lambdas, so the object tree is made when one of them is called, not at registration.
 */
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
#include "modules/uielements/Templates/TemplateParts.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"

namespace game {

namespace {

// Used for both the button's rect and its preferred layout height, so the two agree.
constexpr float kButtonHeight = 144;

// Handed to the shell as its label callback, so its parameters must keep matching what the shell
// passes.
engine::Label* PopupLabel(engine::GameObject* object, float size, bool bold, const std::string& colorKey,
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
    // A layout group that controls its children's heights goes by this value and not by the size
    // set above.
    object->AddComponent<engine::LayoutElement>()->SetPreferredHeight(kButtonHeight);
    // Everything visible sits under this child, which is also the button's AnimationRect, so a
    // press animation can move it while the outer rect keeps its place in the column.
    engine::GameObject* body = GameUiKit::Child("Body", object);
    GameUiKit::Stretch(body);
    engine::GameObject* shadow = GameUiKit::Child("Shadow", body);
    // The same size as the body but 6 units lower, so a strip shows under the button. It is
    // created before the background and is therefore drawn behind it.
    GameUiKit::Stretch(shadow)->SetAnchoredPosition({0, -6});
    auto* shadowImage = GameUiKit::RoundedImage(shadow, ButtonRounding::Around,
                                                filled ? "button_filled_shadow" : "button_disabled_shadow");
    shadowImage->SetRaycastTarget(false);
    engine::GameObject* background = GameUiKit::Child("Background", body);
    GameUiKit::Stretch(background);
    auto* backgroundImage = GameUiKit::RoundedImage(background, ButtonRounding::Around,
                                                    filled ? "button_background" : "button_tonal_background");
    // The background alone of the two images takes touches; the shadow's strip below it does not.
    backgroundImage->SetRaycastTarget(true);
    engine::GameObject* caption = GameUiKit::Child("Text", body);
    GameUiKit::Stretch(caption)->SetOffsetMin({48, 0});
    // With the left offset above, this keeps 48 units free at each side: a button 600 wide leaves
    // 504 for the caption.
    GameUiKit::Rect(caption)->SetOffsetMax({-48, 0});
    auto* label = GameUiKit::MakeLabel(caption, 44, true, engine::TextAlignment::Center,
                                       filled ? "button_text" : "button_tonal_text");
    // A long caption in another language shrinks instead of running out of the button.
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(30);
    // The upper limit is the size the label was made with, so a short caption stays at 44 and a
    // long one shrinks to 30 at the least.
    label->SetFontSizeMax(44);
    caption->AddComponent<localization::LocalizedLabelFont>()->FontStyle = localization::ProjectFontStyle::BodyBlack;

    auto* button = object->AddComponent<uielements::ZellAnimatedButton>();
    button->Root = root;
    button->AnimationRect = GameUiKit::Rect(body);
    button->Shadow = shadowImage;
    button->Background = backgroundImage;
    button->Text = label;
    // Finds the component added to the caption above, so that step has to come first.
    button->LocalizedText = caption->GetComponent<localization::LocalizedLabelFont>();
    button->LayoutType = uielements::ButtonLayoutType::Large;
    // The theme colours its parts; a style would paint over them.
    button->Style = uielements::ButtonStyle::None;
    button->EnableStyleUpdate = false;
    // Without this the selectable's own state tint would change the background's theme colour.
    button->SetTransition(engine::Selectable::Transition::None);
    button->SetTargetGraphic(backgroundImage);
    return button;
}

// Phone and tablet share these parts; only the object's name and the look differ.
engine::GameObject* BuildPopup(const std::string& name, const uielements::template_parts::PopupShellLook& look) {
    uielements::template_parts::PopupShellParts parts;
    // The card behind the column is no row of it.
    parts.panel = [](engine::GameObject* content) {
        GameUiKit::BlockBackground(content)->gameObject()->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    };
    parts.label = PopupLabel;
    parts.button = PopupButton;
    return uielements::template_parts::BuildPopupShell(name, look, parts);
}

}  // namespace

void CommonPopupsTemplates::Register(ui::UiSceneSettings& settings) {
    // Each builder names its object with the same constant it is registered under, so the two
    // names cannot drift apart.
    ui::RegisterWindow<uielements::ZellPopupView>(
        settings, {.phone = [] { return BuildPopup(PopupPhone, uielements::template_parts::kPhonePopupShell); },
                   .tablet = [] { return BuildPopup(PopupTablet, uielements::template_parts::kTabletPopupShell); },
                   .phoneName = PopupPhone,
                   .tabletName = PopupTablet});
}

}  // namespace game
