/*
 * Builds the events UI on fakes before each test and takes it down after, so a test body starts
 * with a base page opened and drives it frame by frame. SetUp works from the ground up: engine and
 * scene, themes and texts, window registrations, the root canvas with its manager, then the UI
 * sub-controller, which gets the fake adapter over that manager and is published through the
 * static EventsUiHost. Tests find windows with Window, let them finish moving with Settle and read
 * captured analytics with Sent. Much of the state is static, so TearDown clears it by hand, or it
 * would carry over into the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/testing/ScratchProfile.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/EventSystem.hpp"
#include "modules/core/DI/QExceptions.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/events_core/tests/EventsCoreTestSupport.hpp"
#include "modules/events_core/tests/support/EventsUiFakes.hpp"
#include "modules/events_core/tests/support/EventsUiWindowDoubles.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Implementation/SceneSettings/UiSceneSettingsBase.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/Templates/UiElementsTemplates.hpp"
#include "modules/uielements/UI/Windows/LoadingScreens/LoadingScreens.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace events_core::uitest {

// A windows manager over a root canvas with the shipped themes, texts in memory, the element
// windows and the framework's windows, and a UI sub-controller installed as the events
// controller's.
class EventsUiWindowsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        // Filled here and not with the fixture object, so the profile begins after the engine
        // reset and ends as the last step of TearDown.
        profileFolder.emplace("events-ui");
        engine::Engine::SetRunning(true);
        core::ScreenUtils::ResetForTests();
        engine::Screen::SetResolution(1080, 1920);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        driver.Step();  // the scene loads, before anything is placed in it
        analytics = std::make_unique<livetest::LiveScopedAnalytics>();
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        // A fatal failure here ends SetUp. GoogleTest then skips the test body but still runs
        // TearDown, which therefore has to cope with members that were never filled.
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
        languages = std::make_shared<uielements::testing::MemoryLanguages>();
        // Both languages are filled in before the controller is created over them, so it has no
        // chance to look a text up in an empty table.
        languages->texts["en"] = EnglishTexts();
        languages->texts["ar"] = ArabicTexts();
        localization = std::make_unique<localization::LocalizationController>(languages);
        localization->Initialize();
        uielements::UiElementsTemplates::Register(settings);
        // One builder serves phone and tablet, so the base page is the same on either kind of
        // device.
        ui::RegisterWindow<UiBasePage>(settings, {.phone = UiBasePage::Build, .tablet = UiBasePage::Build});
        UiFakeTemplates::Register();
        scene = std::make_shared<EventCoreSettingsSceneAsset>();
        EventsCoreUiTemplates::Register(*scene);
        device = std::make_shared<UiFixedDevice>();
        listener = std::make_shared<UiListener>();
        // The root gets plain pointers to both registries, the general one and the events scene
        // asset. Both belong to the fixture, so they stay alive for as long as a test can open
        // windows.
        const ui::UiRoot root = ui::UiRoot::Create(
            {.name = "Root", .device = device, .localization = listener, .settings = {&settings, scene.get()}});
        rootObject = root.Object();
        windows = root.Manager();
        adapter = std::make_shared<UiFakeAdapter>();
        // The manager exists only once the root does, and the adapter must have it before the
        // sub-controller is initialized with that adapter.
        adapter->manager = windows;
        desk = std::make_shared<UiFakeDesk>();
        uiSettings = std::make_shared<EventCoreSettingsUiAsset>();
        controllerUi = std::make_shared<SubControllerUi>();
        controllerUi->Initialize(scene, uiSettings, adapter, desk);
        host = std::make_shared<UiFakeHost>();
        host->ui = controllerUi;
        // Published when the host already holds an initialized sub-controller, so code that looks
        // it up through the static does not meet a half-built one.
        EventsUiHost::SetInstance(host);
        if (!engine::EventSystem::current())
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        windows->Open<UiBasePage>(false);
        driver.StepSeconds(0.5f);
    }

    // The static host goes first, so the sub-controller is no longer published while the rest is
    // dismantled. The engine is reset while localization, themes and the profile folder still
    // exist, in case objects of the scene use them to the end. Members not reset here go with the
    // fixture object, which GoogleTest creates anew for each test.
    void TearDown() override {
        EventsUiHost::Reset();
        // SetUp installs no award sprites, but a test may have done so, and the static would
        // outlive it.
        EventsAwardSprites::SetInstance(nullptr);
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        localization.reset();
        themeManager.reset();
        // Releasing the shared pointer does not touch the static theme state or the handlers on
        // the static change signal, so both are cleared separately.
        themes::ThemeManager::ResetStatic();
        themes::ThemeManager::OnThemeChanged().Clear();
        core::ScreenUtils::ResetForTests();
        analytics.reset();
        profileFolder.reset();
    }

    // Holds the same ten keys as ArabicTexts. A key added to one belongs in the other too, so that
    // a test can switch language and still find each text.
    static std::map<std::string, std::string> EnglishTexts() {
        return {{"common_ok", "OK"},
                {"um_smth_wrong_popup_title", "Something went wrong"},
                {"um_smth_wrong_popup_text", "Please try again later."},
                {"um_smth_wrong_popup_button", "Contact us"},
                {"um_no_internet_popup_title", "No internet connection"},
                {"um_no_internet_popup_text", "Check your connection and try again."},
                {"um_storage_full_popup_title", "Not enough storage"},
                {"um_storage_full_popup_text", "Free up some space on your device and try again."},
                {"common_loading", "Loading…"},
                {"common_back", "Back"}};
    }
    static std::map<std::string, std::string> ArabicTexts() {
        return {{"common_ok", "حسناً"},
                {"um_smth_wrong_popup_title", "حدث خطأ ما"},
                {"um_smth_wrong_popup_text", "يرجى المحاولة مرة أخرى لاحقاً."},
                {"um_smth_wrong_popup_button", "اتصل بنا"},
                {"um_no_internet_popup_title", "لا يوجد اتصال بالإنترنت"},
                {"um_no_internet_popup_text", "تحقق من اتصالك وحاول مرة أخرى."},
                {"um_storage_full_popup_title", "مساحة التخزين غير كافية"},
                {"um_storage_full_popup_text", "أفرغ بعض المساحة على جهازك وحاول مرة أخرى."},
                {"common_loading", "جار التحميل…"},
                {"common_back", "رجوع"}};
    }

    // Enough frames for any show or hide to end.
    void Settle() { driver.StepSeconds(0.6f); }

    // Looks the controller up by the type id that belongs to T and casts it. The result is null
    // when there is no controller or it is not a T, so check it before use; the caller does not
    // own it.
    template <class T>
    T* Window() const {
        return dynamic_cast<T*>(windows->GetController(ui::WindowTypes::Register<T>()));
    }
    // The capture exists only between SetUp and TearDown, so call this from a test body.
    std::vector<livetest::LiveCapturedAnalytics::Sent> Sent(std::string_view id) const {
        return analytics->capture->Named(id);
    }
    std::shared_ptr<AnalyticsEventMeta> Meta() const {
        return std::make_shared<AnalyticsEventMeta>(std::string("ev_7"), 7u, std::string("map"), std::string("1.2.2"));
    }

    std::unique_ptr<livetest::LiveScopedAnalytics> analytics;
    std::optional<engine::testing::ScratchProfile> profileFolder;
    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<uielements::testing::MemoryLanguages> languages;
    std::unique_ptr<localization::LocalizationController> localization;
    ui::UiSceneSettings settings;
    std::shared_ptr<EventCoreSettingsSceneAsset> scene;
    std::shared_ptr<UiFixedDevice> device;
    std::shared_ptr<UiListener> listener;
    // Borrowed from the root that SetUp creates; the fixture does not delete them.
    engine::GameObject* rootObject = nullptr;
    ui::WindowsManager* windows = nullptr;
    std::shared_ptr<UiFakeAdapter> adapter;
    std::shared_ptr<UiFakeDesk> desk;
    std::shared_ptr<EventCoreSettingsUiAsset> uiSettings;
    std::shared_ptr<SubControllerUi> controllerUi;
    std::shared_ptr<UiFakeHost> host;
    engine::UiTestDriver driver;
};

}  // namespace events_core::uitest
