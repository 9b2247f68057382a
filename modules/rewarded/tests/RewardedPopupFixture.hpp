/*
 * Builds the whole environment a popup test needs: a window manager over a root canvas, the theme
 * catalog, English texts held in memory and scripted ads. A test calls Init with its items,
 * requests a reward from the manager, and then steps frames through the driver until the popup has
 * settled. The manager opens and closes the popup through WindowsUiAdapter, which SetUp connects
 * to the window manager. Table tests call TearDown and SetUp themselves between cases, so state
 * that a case changes must be put back by one of the two.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/rewarded/Templates/RewardedTemplates.hpp"
#include "modules/rewarded/UI/Buttons/RewardedButtons.hpp"
#include "modules/rewarded/UI/Popup/RewardedPopupVc.hpp"
#include "modules/rewarded/tests/RewardedTestSupport.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace rewarded::testing {

class RewardedFixedDevice final : public core::IDeviceTypeProvider {
public:
    // May be changed after SetUp, since the root holds this same object; set it before the popup
    // opens if the layout is to depend on it.
    bool tablet = false;
    bool IsTablet() override { return tablet; }
};

// The host's adapter as the app has it: the popup opens and closes through the window manager.
class WindowsUiAdapter final : public IRewardedUiAdapter {
public:
    ui::WindowsManager* manager = nullptr;
    // The back and cross actions are just counted. Back therefore leaves the popup open, and tests
    // read these numbers to see that the action ran.
    int backs = 0, crosses = 0;
    // Empty means there is no mask target. Tests may replace it while the popup is open.
    std::optional<engine::Rect> maskTarget;

    void OpenPopup(RewardedPopupVcSettings settings) override {
        manager->Open<RewardedPopupVc, RewardedPopupVcSettings>(std::move(settings), true);
    }
    void PopupClose() override { manager->Close<RewardedPopupVc>(true); }
    void PopupBack() override { ++backs; }
    void PopupCrossClick() override { ++crosses; }
    std::optional<engine::Rect> GetMaskTarget() override { return maskTarget; }
};

// A windows manager over a root canvas, the shipped themes, texts in memory, the popup's
// templates and a manager of the given items, with its ads scripted.
class RewardedPopupFixture : public RewardedFixture {
public:
    void SetUp() override {
        // Fresh doubles: a table of cases runs SetUp again for each case.
        provider = std::make_shared<ScriptedAdsProvider>();
        events = std::make_shared<RewardedAnalyticsRecorder>();
        config = std::make_shared<wrappers::testing::FakeConfigController>();
        windowsAdapter = std::make_shared<WindowsUiAdapter>();
        // The fixture object lives through all rounds of a table test, so what was recorded in one
        // round has to be emptied before the next.
        heard.clear();
        soundsPlayed = 0;
        RewardedFixture::SetUp();
        core::ScreenUtils::ResetForTests();
        // The default is a portrait phone; a test that needs another size sets it after SetUp.
        engine::Screen::SetResolution(1080, 1920);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The path is relative, so the tests must run from a directory that holds the themes
        // folder.
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
        languages = std::make_shared<uielements::testing::MemoryLanguages>();
        // The t_ keys are those that Offer names, and the noads_ keys belong to the no-ad popup.
        // The count mask turns a count of 2 into "x2".
        languages->texts["en"] = {{"noads_title", "No video now"},
                                  {"noads_tryagain_button", "Try again"},
                                  {"noads_cancel_button", "Cancel"},
                                  {"noads_loadingad_button", "Loading video"},
                                  {"rewarded_rewards_count_mask", "x{0}"},
                                  {"t_title", "Out of hints"},
                                  {"t_text", "Watch a video for a hint."},
                                  {"t_ok", "Watch"},
                                  {"t_cancel", "No, thanks"}};
        localization = std::make_unique<localization::LocalizationController>(languages);
        localization->Initialize();
        // Comes before UiRoot::Create, which receives the settings the templates were registered
        // in.
        RewardedTemplates::Register(settings);
        device = std::make_shared<RewardedFixedDevice>();
        listener = std::make_shared<FakeListener>();
        const ui::UiRoot ui =
            ui::UiRoot::Create({.name = "Root", .device = device, .localization = listener, .settings = {&settings}});
        root = ui.Object();
        windows = ui.Manager();
        // Has to be set before the first request, because OpenPopup uses this pointer without a
        // check.
        windowsAdapter->manager = windows;
        // Creates an event system just when none is current, so there are not two of them.
        if (!engine::EventSystem::current())
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // Counts each sound request, whatever its placement.
        sounds = manager.SoundRequested.Connect([this](SoundPlacement) { ++soundsPlayed; });
        Step();
    }

    void TearDown() override {
        // The handler captures this fixture, so it is cut off before anything else is taken down.
        sounds.Disconnect();
        // The engine is reset before localization and themes are released, so these outlive the
        // reset.
        engine::Engine::Reset();
        localization.reset();
        themeManager.reset();
        // ThemeManager also keeps static state and a static signal, which releasing the shared
        // pointer does not clear.
        themes::ThemeManager::ResetStatic();
        themes::ThemeManager::OnThemeChanged().Clear();
        core::ScreenUtils::ResetForTests();
        RewardedFixture::TearDown();
    }

    // Uses the doubles SetUp made, so it must follow SetUp. The manager itself is not rebuilt
    // between rounds, so each round has to call this again. Three seconds is the wait that the
    // countdown tests reckon with.
    void Init(std::vector<RewardedItem> items, int waitSeconds = 3) {
        RewardedManagerSettings offers;
        offers.WaitSeconds = waitSeconds;
        offers.RewardedItems = std::move(items);
        manager.Init({ads, config, windowsAdapter}, offers);
    }

    // A complete popup item that tests change field by field. The placement is derived from the
    // key: "offer" gives "offer_placement", the text found in the expected events. With FreeAfter
    // at -1 used tries do not lead to a grant.
    static RewardedItem Offer(std::string key = "offer") {
        RewardedItem item;
        item.Key = key;
        item.Placement = key + "_placement";
        item.CountRewards = 1;
        item.FreeAfter = -1;
        item.ShowPopup = true;
        item.IsGraphicPopup = true;
        item.WithCounter = true;
        item.WithDescription = true;
        item.Sprite = "hint";
        item.DescriptionLocalizationKey = "t_text";
        item.TitleKey = "t_title";
        item.ButtonOkKey = "t_ok";
        item.ButtonCancelKey = "t_cancel";
        return item;
    }

    // Enough frames for any show or hide to end.
    void Settle() { driver.StepSeconds(0.6f); }

    // Looks the controller up on each call and gives null when there is none of this type, so
    // tests should ask again after a reopen instead of keeping the pointer.
    RewardedPopupVc* Popup() const {
        return dynamic_cast<RewardedPopupVc*>(windows->GetController(ui::WindowTypes::Register<RewardedPopupVc>()));
    }
    bool PopupOpen() const { return windows->IsOpened<RewardedPopupVc>(); }
    // Null when there is no popup or when its ad button is of another type.
    RewardedAdButton* AdButton() const {
        auto* popup = Popup();
        return popup ? dynamic_cast<RewardedAdButton*>(popup->AdButton()) : nullptr;
    }
    // Returns false when there is no button to tap, so a test can assert on the tap itself.
    [[nodiscard]] bool ClickAd() {
        auto* button = AdButton();
        return button && driver.Click(button->_button->gameObject());
    }
    [[nodiscard]] bool ClickCancel() {
        auto* popup = Popup();
        return popup && popup->CancelButton() && driver.Click(popup->CancelButton()->_button->gameObject());
    }

    // Answers for the UI root alone. It stays English even when a test switches the localization
    // controller to Arabic.
    class FakeListener final : public ui::ILocalizationListener {
    public:
        std::string GetLanguageCode() override { return "en"; }
        std::string GetDefaultLanguageCode() override { return "en"; }
        bool IsArabic() override { return false; }
    };

    RewardedManager manager;
    std::shared_ptr<WindowsUiAdapter> windowsAdapter = std::make_shared<WindowsUiAdapter>();
    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<uielements::testing::MemoryLanguages> languages;
    std::unique_ptr<localization::LocalizationController> localization;
    ui::UiSceneSettings settings;
    std::shared_ptr<RewardedFixedDevice> device;
    std::shared_ptr<FakeListener> listener;
    // Plain pointers to what UiRoot made; SetUp assigns both anew in each round.
    engine::GameObject* root = nullptr;
    ui::WindowsManager* windows = nullptr;
    engine::UiTestDriver driver;
    base::ScopedConnection sounds;
    int soundsPlayed = 0;
};

}  // namespace rewarded::testing
