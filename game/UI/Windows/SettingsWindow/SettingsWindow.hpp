#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/UI/Elements/MenuItems.hpp"
#include "modules/ui/Implementation/AbstractWindowController.hpp"
#include "modules/ui/Implementation/AbstractWindowView.hpp"
#include "modules/wrappers/ZellApp/IZellAppController.hpp"

namespace wrappers {
class IZellZendesk;
}

namespace game {

class SoundManager;
class UserProfileManager;
class SettingsWindowController;

// The on/off switches: sound, music, screen auto-lock and vibration. Only auto-lock is shown
// unless the vibration switch is asked for; sound and music stay hidden.
class TechMenuBlock : public ItemsMenuBlock {
public:
    engine::Ref<ToggleMenuItem> _soundToggleItem;
    engine::Ref<ToggleMenuItem> _musicToggleItem;
    engine::Ref<ToggleMenuItem> _autoLockToggleItem;
    engine::Ref<ToggleMenuItem> _vibrationToggleItem;

    void Initialize() override;
    void SetHapticActive(bool state);
    void SetDefaultTogglesValue(bool sound, bool music, bool haptic, bool autolock);
    void Subscribe(SettingsWindowController& controller);
    void Unsubscribe();

protected:
    void PopulateItemsList(std::vector<engine::Ref<SettingsMenuItem>>& targetList) override;
};

// How to play, the help centre, support messages, about and the privacy pages.
class SupportMenuBlock : public ItemsMenuBlock {
public:
    // The unread-message badge beside the new-message row.
    class CounterBadge {
    public:
        engine::Ref<engine::Label> _counterText;
        engine::Ref<engine::RectTransform> _counterBadge;
        float _horizontalPaddings = 0;
        float _minSize = 0;

        void SetValue(int value);
        int CountCache() const noexcept { return _countCache; }

    private:
        int _countCache = -1;
    };

    engine::Ref<ButtonMenuItem> _howToButtonItem;
    engine::Ref<ButtonMenuItem> _helpButtonItem;
    engine::Ref<ButtonMenuItem> _zendeskNewMessageButtonItem;
    engine::Ref<ButtonMenuItem> _aboutGameButtonItem;
    engine::Ref<ButtonMenuItem> _privacyRightsButtonItem;
    engine::Ref<ButtonMenuItem> _privacyPreferencesButtonItem;
    engine::Ref<ButtonMenuItem> _privacyDoNotSellButtonItem;
    CounterBadge _counterBadge;

    void Initialize() override;
    // `updateLayout` tells whether the new-message row was shown or hidden.
    void SetZendeskUnreadMessageCount(int count, bool isShowButton, bool& updateLayout);
    // California shows do-not-sell in place of the privacy preferences.
    void ApplyRegionCustomizedView(wrappers::ZellRegion region);
    void Subscribe(SettingsWindowController& controller);
    void Unsubscribe();

protected:
    void PopulateItemsList(std::vector<engine::Ref<SettingsMenuItem>>& targetList) override;
};

// The settings window's blocks and done buttons.
class SettingsContent : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _contentParent;
    engine::Ref<TechMenuBlock> _techMenuBlock;
    engine::Ref<SupportMenuBlock> _supportMenuBlock;
    std::vector<engine::Ref<engine::Button>> _doneButton;

    // Initializes the technical block, then the support block, once.
    void Initialize();
    void OnSubscribe(SettingsWindowController& controller);
    void OnUnsubscribe();
    void ApplyPrivacyRegion();
    void SetZendeskUnreadMessageCount(int count, bool isShowButton);
    void SetActiveHapticToggle(bool state);
    void SetDefaultTogglesValue(bool sound, bool music, bool haptic, bool autolock);

protected:
    void Awake() override;

private:
    void OnFocusChanged(bool hasFocus);

    bool _isInitialized = false;
    std::shared_ptr<wrappers::IZellAppController> _zellAppController;
    base::ScopedConnection focusConnection_;
    std::vector<engine::Ref<engine::Button>> subscribedDoneButtons_;
};

class SettingsWindowView : public ui::AbstractWindowView {
public:
    engine::Ref<SettingsContent> _settingsContent;

    SettingsContent* Content() const { return _settingsContent.Get(); }
    void SetActiveHapticToggle(bool state);
    void SetDefaultTogglesValue(bool sound, bool music, bool haptic, bool autolock);

protected:
    void ShowLogic(ui::Action onComplete) override;
    void OnUnsubscribe() override;
};

// The settings window: the switches write the user profile; the support rows open the support
// desk, the about window and the consent module's privacy pages.
class SettingsWindowController : public ui::AbstractWindowController<SettingsWindowView> {
public:
    static constexpr const char* Id = "settings";

    // The services are taken from the project context (the app controller from the wrappers');
    // a missing one is skipped where it is used.
    SettingsWindowController();

    std::string ScreenId() const override { return Id; }

    // Opens settings over whatever `manager` shows: on a tablet as a modal popup, on a phone as
    // a page sliding up from the bottom. Null, and nothing opened, while settings is open already.
    static ui::IWindowController* OpenWindow(ui::IWindowsManager& manager);

    void OnSoundToggle(bool isOn);
    void OnMusicToggle(bool isOn);
    void OnAutolockToggle(bool isOn);
    void OnVibrationToggle(bool isOn);
    void OnHowToPlay();
    void OnHelpButton();
    void OnNewMessageButton();
    void OnAboutGameButton();
    void OnPrivacyRightsButton();
    void OnPrivacyPreferencesButton();
    void OnDoneButton();

    void ZendeskUnreadMessageUpdate(std::int32_t count);
    void ZendeskUnreadMessageUpdate();
    void OpenNoInternetPopup(ui::IWindowsManager& manager);

protected:
    void OnInit() override;
    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnShow(bool playAnimation, ui::Action onComplete) override;
    void OnUnload() override;

private:
    void PlayClick();
    bool IsTablet() const;

    std::shared_ptr<UserProfileManager> _userProfileManager;
    std::shared_ptr<wrappers::IZellZendesk> _zellZendesk;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<wrappers::IZellAppController> _zellAppController;
    base::ScopedConnection countConnection_;
    base::ScopedConnection closedConnection_;
};

}  // namespace game
