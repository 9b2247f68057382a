/*
 * Builds the settings window's object tree in code and registers one builder for phones and one
 * for tablets. Both go through the same BuildView, where only the template name and the tablet
 * flag passed to the frame differ. Control runs from the frame to the header, the column, the
 * switches block and the support block, and ends with the badge, which needs its row to exist. The
 * done button, the blocks and their rows are stored in fields of SettingsContent and the two
 * blocks, and the window code reaches them through those fields.
 */
#include "game/UI/Windows/SettingsWindow/SettingsWindowTemplates.hpp"

#include "engine/render/SpriteFactory.hpp"
#include "engine/ui/Image.hpp"
#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Windows/SettingsWindow/MenuWindowParts.hpp"
#include "game/UI/Windows/SettingsWindow/SettingsWindow.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/uielements/Templates/TemplateParts.hpp"

namespace game {

namespace {

using uielements::template_parts::ChildNamed;

// Also the badge's smallest width: at 60 by 60 with a corner radius of 30, the pill is a plain
// circle.
constexpr float kBadgeHeight = 60;
constexpr float kBadgePadding = 18;

// Passed to BuildFrame as a function pointer, so the shared frame code can attach this window's
// view type without knowing it.
ui::AbstractWindowView* AddView(engine::GameObject* root) { return root->AddComponent<SettingsWindowView>(); }

// The red pill with the unread count, right of the row's title and left of its chevron.
void BuildBadge(ButtonMenuItem* row, SupportMenuBlock::CounterBadge& badge) {
    auto* object = GameUiKit::Child("Badge", row->gameObject());
    auto* rect = GameUiKit::Rect(object);
    // Anchors and pivot all sit on the right edge at mid height, so a wider badge grows to the
    // left while its right end stays 112 units inside the row.
    rect->SetAnchorMin({1, 0.5f});
    rect->SetAnchorMax({1, 0.5f});
    rect->SetPivot({1, 0.5f});
    rect->SetSizeDelta({kBadgeHeight, kBadgeHeight});
    rect->SetAnchoredPosition({-112, 0});
    auto* image = object->AddComponent<engine::Image>();
    const int pixels = static_cast<int>(kBadgeHeight);
    // The texture is 120 by 60 with a radius of 30. Borders of 30 keep both round ends intact and
    // leave a 60 pixel middle to stretch, so slicing can widen the pill without distorting its
    // ends.
    auto pill = engine::SpriteFactory::RoundedRect(pixels * 2, pixels, kBadgeHeight / 2, engine::Color::White());
    const float radius = kBadgeHeight / 2;
    image->SetSprite(engine::Sprite::Create(pill->texture(), 100, {radius, radius, radius, radius}));
    image->SetType(engine::Image::Type::Sliced);
    // The badge takes no touches itself, so it does not cover part of the row's button.
    image->SetRaycastTarget(false);
    GameUiKit::Themed(image, "ZellRed");
    auto* count = GameUiKit::Child("Count", object);
    GameUiKit::Stretch(count);
    auto* label = GameUiKit::MakeLabel(count, 36, true, engine::TextAlignment::Center, "CalloutText");
    label->SetEnableWordWrapping(false);
    // Hidden from the start, because no count is known while the row is being built.
    object->SetActive(false);
    badge._counterText = label;
    badge._counterBadge = rect;
    badge._horizontalPaddings = kBadgePadding;
    badge._minSize = kBadgeHeight;
    // The title leaves room for a badge of three digits.
    if (auto* title = ChildNamed(row->gameObject(), "Title")) GameUiKit::Rect(title)->SetOffsetMax({-250, 26});
}

engine::GameObject* BuildView(bool tablet) {
    const MenuWindowParts::Frame frame = MenuWindowParts::BuildFrame(
        tablet ? SettingsWindowTemplates::ViewTablet : SettingsWindowTemplates::ViewPhone, tablet, &AddView);
    // The result is used unchecked, so AddView must have put the view on the root by the time
    // BuildFrame returns.
    auto* view = frame.root->GetComponent<SettingsWindowView>();
    auto* content = frame.root->AddComponent<SettingsContent>();
    view->_settingsContent = content;

    const auto header = MenuWindowParts::BuildHeader(frame.body, "settings_title", "", "common_done");
    content->_doneButton.emplace_back(header.right);
    engine::GameObject* column = MenuWindowParts::BuildColumn(frame.body);
    content->_contentParent = engine::RectTransform::Of(column->transform());

    MenuWindowParts::SectionTitle(column, "GeneralTitle", "settings_section_general");
    auto* tech = MenuWindowParts::Block<TechMenuBlock>(column, "TechBlock");
    tech->_soundToggleItem =
        MenuWindowParts::Row<ToggleMenuItem>(tech, GameUiKit::ToggleRow, "Sound", "settings_sound");
    tech->_musicToggleItem =
        MenuWindowParts::Row<ToggleMenuItem>(tech, GameUiKit::ToggleRow, "Music", "settings_music");
    tech->_autoLockToggleItem =
        MenuWindowParts::Row<ToggleMenuItem>(tech, GameUiKit::ToggleRow, "AutoLock", "settings_autolock");
    tech->_vibrationToggleItem =
        MenuWindowParts::Row<ToggleMenuItem>(tech, GameUiKit::ToggleRow, "Vibration", "settings_vibration");
    content->_techMenuBlock = tech;

    MenuWindowParts::SectionTitle(column, "SupportTitle", "settings_section_support");
    auto* support = MenuWindowParts::Block<SupportMenuBlock>(column, "SupportBlock");
    const char* row = GameUiKit::ButtonRow;
    support->_howToButtonItem = MenuWindowParts::Row<ButtonMenuItem>(support, row, "HowToPlay", "settings_how_to_play");
    support->_helpButtonItem = MenuWindowParts::Row<ButtonMenuItem>(support, row, "Help", "settings_help");
    support->_zendeskNewMessageButtonItem =
        MenuWindowParts::Row<ButtonMenuItem>(support, row, "Messages", "settings_support_messages");
    support->_aboutGameButtonItem = MenuWindowParts::Row<ButtonMenuItem>(support, row, "About", "settings_about");
    support->_privacyRightsButtonItem =
        MenuWindowParts::Row<ButtonMenuItem>(support, row, "PrivacyRights", "settings_privacy_rights");
    // This row and the do-not-sell row are both built whatever the region; choosing between them
    // is left to the support block.
    support->_privacyPreferencesButtonItem =
        MenuWindowParts::Row<ButtonMenuItem>(support, row, "PrivacyPreferences", "settings_privacy_preferences");
    support->_privacyDoNotSellButtonItem =
        MenuWindowParts::Row<ButtonMenuItem>(support, row, "DoNotSell", "settings_do_not_sell");
    // Fills the support block's badge in place. The message row must be assigned before this call,
    // since the badge becomes its child.
    BuildBadge(support->_zendeskNewMessageButtonItem.Get(), support->_counterBadge);
    content->_supportMenuBlock = support;

    // Activation comes last, so code that runs on it finds the blocks, rows and badge already
    // assigned.
    frame.root->SetActive(true);
    return frame.root;
}

}  // namespace

void SettingsWindowTemplates::Register(ui::UiSceneSettings& settings) {
    GameUiKit::Register();
    ui::RegisterWindow<SettingsWindowView>(settings, {.phone = [] { return BuildView(false); },
                                                      .tablet = [] { return BuildView(true); },
                                                      .phoneName = ViewPhone,
                                                      .tabletName = ViewTablet});
}

}  // namespace game
