/*
 * Builds the about window's object tree in code and registers it as a phone and a tablet template.
 * BuildView makes the frame, puts the view and content components on its root, then fills one
 * column from top to bottom, storing each part in the field that the content or its block later
 * reads. The order of the calls is therefore the order on screen, and a row that is built but not
 * stored in its field would be shown without being listed or hooked.
 */
#include "game/UI/Windows/AboutWindow/AboutWindowTemplates.hpp"

#include "game/UI/Elements/GameUiKit.hpp"
#include "game/UI/Windows/AboutWindow/AboutWindow.hpp"
#include "game/UI/Windows/SettingsWindow/MenuWindowParts.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"

namespace game {

namespace {

// Handed to BuildFrame as a function pointer, so the shared frame code can put this window's view
// type on the root; BuildView then fetches it from there with GetComponent.
ui::AbstractWindowView* AddView(engine::GameObject* root) { return root->AddComponent<AboutWindowView>(); }

// An information row: its title by key and a value that is not translated.
SettingsMenuItem* InfoRow(InfoMenuBlock* block, const std::string& name, std::string_view key, const char* value) {
    auto* row = MenuWindowParts::Row<SettingsMenuItem>(block, GameUiKit::InfoRow, name, key);
    // Only direct children are searched, and the value goes to the one named "Value". If the row
    // template has no such child, the row is returned with its title alone.
    for (engine::GameObject* child : row->gameObject()->children())
        if (child->name() == "Value") child->GetComponent<engine::Label>()->SetText(value);
    return row;
}

engine::GameObject* BuildView(bool tablet) {
    const MenuWindowParts::Frame frame = MenuWindowParts::BuildFrame(
        tablet ? AboutWindowTemplates::ViewTablet : AboutWindowTemplates::ViewPhone, tablet, &AddView);
    auto* view = frame.root->GetComponent<AboutWindowView>();
    auto* content = frame.root->AddComponent<AboutContent>();
    view->_aboutContent = content;

    const auto header = MenuWindowParts::BuildHeader(frame.body, "about_title", "common_back", "common_done");
    content->_backButton = header.left;
    // The content takes a list of done buttons; this template supplies a single one.
    content->_doneButton.emplace_back(header.right);
    engine::GameObject* column = MenuWindowParts::BuildColumn(frame.body);

    // The app's name and, under it, the version the controller fills in.
    auto* name = GameUiKit::Child("AppName", column);
    GameUiKit::Rect(name)->SetSizeDelta({0, 110});
    auto* nameLabel =
        MenuWindowParts::KeyedLabel(name, "about_app_name", 60, true, engine::TextAlignment::Bottom, "Label");
    // With wrapping off and automatic sizing on, a long translated name stays on one line and
    // shrinks from 60 towards 36 instead of growing past its 110-high row.
    nameLabel->SetEnableWordWrapping(false);
    nameLabel->SetEnableAutoSizing(true);
    nameLabel->SetFontSizeMin(36);
    nameLabel->SetFontSizeMax(60);
    auto* version = GameUiKit::Child("Version", column);
    GameUiKit::Rect(version)->SetSizeDelta({0, 64});
    // Made without a text key, unlike the name above: its text is a mask that needs the version
    // number, which the controller fills in at each show.
    auto* versionLabel = GameUiKit::MakeLabel(version, 38, false, engine::TextAlignment::Top, "Label2");
    versionLabel->SetEnableWordWrapping(false);
    versionLabel->SetEnableAutoSizing(true);
    versionLabel->SetFontSizeMin(24);
    versionLabel->SetFontSizeMax(38);
    content->_versionText = versionLabel;

    auto* infos = MenuWindowParts::Block<InfoMenuBlock>(column, "InfoBlock");
    infos->_items.emplace_back(InfoRow(infos, "Developer", "about_info_developer", "Pendra"));
    infos->_items.emplace_back(InfoRow(infos, "Copyright", "about_info_copyright", "© 2026 Pendra"));
    content->_infosMenuBlock = infos;

    MenuWindowParts::SectionTitle(column, "ContactsTitle", "about_section_contacts");
    auto* contacts = MenuWindowParts::Block<ContactsMenuBlock>(column, "ContactsBlock");
    const char* row = GameUiKit::ButtonRow;
    contacts->_moreGamesButtonItem =
        MenuWindowParts::Row<ButtonMenuItem>(contacts, row, "MoreGames", "about_more_games");
    contacts->_visitQuorvantaButtonItem =
        MenuWindowParts::Row<ButtonMenuItem>(contacts, row, "WebSite", "about_visit_website");
    contacts->_facebookButton = MenuWindowParts::Row<ButtonMenuItem>(contacts, row, "Social", "about_social_page");
    content->_contactsMenuBlock = contacts;

    MenuWindowParts::SectionTitle(column, "LegalTitle", "about_section_legal");
    auto* privacy = MenuWindowParts::Block<PrivacyMenuBlock>(column, "LegalBlock");
    privacy->_termsButtonItem = MenuWindowParts::Row<ButtonMenuItem>(privacy, row, "Terms", "about_terms");
    privacy->_privacyPolicyButtonItem =
        MenuWindowParts::Row<ButtonMenuItem>(privacy, row, "PrivacyPolicy", "about_privacy_policy");
    privacy->_licensesButtonItem = MenuWindowParts::Row<ButtonMenuItem>(privacy, row, "Licenses", "about_licenses");
    content->_privacyMenuBlock = privacy;

    // Activation comes after the content's fields are assigned. AboutContent::Awake initialises
    // the blocks just once, so a block still unset at that moment would be passed over for good.
    frame.root->SetActive(true);
    return frame.root;
}

}  // namespace

void AboutWindowTemplates::Register(ui::UiSceneSettings& settings) {
    // The kit goes first because BuildView makes its rows from kit templates such as
    // GameUiKit::ButtonRow.
    GameUiKit::Register();
    ui::RegisterWindow<AboutWindowView>(settings, {.phone = [] { return BuildView(false); },
                                                   .tablet = [] { return BuildView(true); },
                                                   .phoneName = ViewPhone,
                                                   .tabletName = ViewTablet});
}

}  // namespace game
