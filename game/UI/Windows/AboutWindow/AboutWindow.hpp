#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/UI/Elements/MenuItems.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"

namespace localization {
class ILocalizationController;
}

namespace game {

class SoundManager;
class AboutWindowController;

// The information rows the template lists; they have no handlers.
class InfoMenuBlock : public ItemsMenuBlock {
public:
    std::vector<engine::Ref<SettingsMenuItem>> _items;

protected:
    void PopulateItemsList(std::vector<engine::Ref<SettingsMenuItem>>& targetList) override;
};

// More games, the maker's site and its social page.
class ContactsMenuBlock : public ItemsMenuBlock {
public:
    engine::Ref<ButtonMenuItem> _moreGamesButtonItem;
    engine::Ref<ButtonMenuItem> _visitQuorvantaButtonItem;
    engine::Ref<ButtonMenuItem> _facebookButton;

    void Subscribe(AboutWindowController& controller);
    void Unsubscribe();

protected:
    void PopulateItemsList(std::vector<engine::Ref<SettingsMenuItem>>& targetList) override;
};

// Terms, privacy policy and licences.
class PrivacyMenuBlock : public ItemsMenuBlock {
public:
    engine::Ref<ButtonMenuItem> _termsButtonItem;
    engine::Ref<ButtonMenuItem> _privacyPolicyButtonItem;
    engine::Ref<ButtonMenuItem> _licensesButtonItem;

    void Subscribe(AboutWindowController& controller);
    void Unsubscribe();

protected:
    void PopulateItemsList(std::vector<engine::Ref<SettingsMenuItem>>& targetList) override;
};

// What the about window shows: the version, its three blocks, a back button and done buttons.
class AboutContent : public engine::Component {
public:
    engine::Ref<engine::Label> _versionText;
    engine::Ref<engine::Button> _backButton;
    std::vector<engine::Ref<engine::Button>> _doneButton;
    engine::Ref<InfoMenuBlock> _infosMenuBlock;
    engine::Ref<ContactsMenuBlock> _contactsMenuBlock;
    engine::Ref<PrivacyMenuBlock> _privacyMenuBlock;

    // Initializes the blocks once, in the order info, contacts, privacy.
    void Initialize();
    void OnSubscribe(AboutWindowController& controller);
    void OnUnsubscribe();
    void SetVersionText(const std::string& text);

protected:
    void Awake() override { Initialize(); }

private:
    bool _isInitialized = false;
    // The done buttons that got a listener, so exactly those lose it again.
    std::vector<engine::Ref<engine::Button>> subscribedDoneButtons_;
};

class AboutWindowView : public ui::AbstractWindowView {
public:
    engine::Ref<AboutContent> _aboutContent;

    AboutContent* Content() const { return _aboutContent.Get(); }

protected:
    void OnUnsubscribe() override;
};

// The app's version and its links. Opened from settings as a page; back returns to settings,
// done closes settings too.
class AboutWindowController : public ui::AbstractWindowController<AboutWindowView> {
public:
    static constexpr const char* Id = "about";

    // The services are taken from the project context; a missing one is skipped where it is used.
    AboutWindowController();

    std::string ScreenId() const override { return Id; }
    // The maker's developer page in the app store.
    static const std::string& StoreLink();

    void OnMoreGamesButton();
    void OnVisitQuorvantaButton();
    void OnFacebookButton();
    void OnTermsButton();
    void OnPrivacyPolicyButton();
    void OnLicensesButton();
    void OnBackButton();
    void OnDoneButton();

    // "about_app_version" with its {0} filled by `version`; a text without {0} shows no number.
    static std::string VersionText(const std::string& mask, const std::string& version);

protected:
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnShow(bool playAnimation, ui::Action onComplete) override;

private:
    void PlayClick();
    void OpenPage(const std::string& address);
    bool IsTablet() const;

    std::shared_ptr<localization::ILocalizationController> _localizationController;
    std::shared_ptr<SoundManager> _soundManager;
};

}  // namespace game
