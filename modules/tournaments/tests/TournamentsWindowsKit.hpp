/*
 * Adds the app's window system to the module root fixture, so tests can open the real tournament
 * windows over a menu page. SetUp builds themes, texts, window registrations and the UI root in
 * that order, opens the menu, and only then gives the module's UI adapter a manager. Tests call
 * Start themselves, then move engine time with Frames and the module's server clock with
 * ServerTimeIs.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/tournaments/Backend/TimeStampController.hpp"
#include "modules/tournaments/UI/TournamentsWindowTemplates.hpp"
#include "modules/tournaments/tests/TournamentsRootKit.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/uielements/Templates/UiElementsTemplates.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace tournaments::testing {

// The main menu the tournaments windows open over.
class TournamentsMenuPage final : public ui::AbstractWindowViewController {
public:
    std::string ScreenId() const override { return "main_menu"; }
    static engine::GameObject* Build() {
        auto* root = engine::GameObject::Create("TournamentsMenuPage");
        auto* rect = root->AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with a zero size delta stretch the page over its whole
        // parent, whatever the resolution.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        root->AddComponent<TournamentsMenuPage>();
        return root;
    }
};

// Fixes the UI to English, laid out left to right, whatever the machine's language is.
class TournamentsMenuListener final : public ui::ILocalizationListener {
public:
    std::string GetLanguageCode() override { return "en"; }
    std::string GetDefaultLanguageCode() override { return "en"; }
    bool IsArabic() override { return false; }
};

// The module root over the loopback service with the app's windows: the real tournament window
// builders, the shipped themes, English texts in memory and a menu page open on a phone screen.
class TournamentsWindowsFixture : public TournamentsRootFixture {
protected:
    void SetUp() override {
        // Has to run first: it registers the empty templates, and in the opposite order they would
        // take the place of the real builders.
        TournamentsRootFixture::SetUp();
        // The real tournament windows, in place of the kit's empty stand-ins.
        TournamentsWindowTemplates::RegisterBuilders();
        engine::Screen::SetResolution(1080, 1920);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        // Stops SetUp with the loader's message, before the catalog is dereferenced below.
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
        // Filled before the controller is created and initialized. This is the only text given, so
        // a test that checks other wording adds its own keys.
        languages->texts["en"] = {{"common_loading", "Loading…"}};
        localization = std::make_unique<localization::LocalizationController>(languages);
        localization->Initialize();
        uielements::UiElementsTemplates::Register(sceneSettings);
        // The same builder serves both form factors, so the page opens whichever one the screen
        // size selects.
        ui::RegisterWindow<TournamentsMenuPage>(
            sceneSettings, {.phone = TournamentsMenuPage::Build, .tablet = TournamentsMenuPage::Build});
        // The settings go in by address, so `sceneSettings` is a fixture member that outlives this
        // call, and the windows are registered in it beforehand.
        const ui::UiRoot uiRoot = ui::UiRoot::Create({.name = "Root",
                                                      .localization = std::make_shared<TournamentsMenuListener>(),
                                                      .settings = {&sceneSettings}});
        windows = uiRoot.Manager();
        ASSERT_NE(windows, nullptr);
        windows->Open<TournamentsMenuPage>(false);
        // Half a second of engine time for the menu to finish opening before a test begins.
        Frames(30);
        // Until here the adapter reports no windows, so the module can't open anything over a
        // half-built UI.
        ui->manager = windows;
    }
    void TearDown() override {
        // The base TearDown destroys the controller and resets the engine, so the adapter lets go
        // of the manager before either happens.
        ui->manager = nullptr;
        TournamentsRootFixture::TearDown();
        // Texts and themes are released after the base TearDown, so they outlast the controller
        // and its windows.
        localization.reset();
        themeManager.reset();
        // Theme state and its listeners are static; left in place, they would carry over into the
        // next test in the process.
        themes::ThemeManager::ResetStatic();
        themes::ThemeManager::OnThemeChanged().Clear();
    }
    // Steps a fixed number of frames with no real delay, which suits animations. Waiting for a
    // server answer takes Wait, which gives the transfer worker real time.
    void Frames(int count, float step = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Frame(step);
            Flush();
        }
    }
    // Moves the module's server clock and lets the tournament follow it.
    void ServerTimeIs(std::int64_t seconds) {
        // The clock moves first, because the state is worked out from it. A current tournament
        // must exist, so this comes after Start and an answer that carries one. For a tournament
        // ending at 2000, passing 2001 puts the clock past its end.
        controller->TimeStampController()->UpdateTimeStamp(seconds);
        Current()->TryCalculateState();
    }
    // Returns copies of the whole events with their JSON unparsed, unlike the storage fixture's
    // Sent, so the result stays valid when the host is cleared.
    static std::vector<engine::android::DesktopAnalyticsHost::SentEvent> Sent(const std::string& id) {
        std::vector<engine::android::DesktopAnalyticsHost::SentEvent> named;
        for (const auto& e : engine::android::DesktopAnalyticsHost::Events())
            if (e.eventId == id) named.push_back(e);
        return named;
    }

    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<uielements::testing::MemoryLanguages> languages =
        std::make_shared<uielements::testing::MemoryLanguages>();
    std::unique_ptr<localization::LocalizationController> localization;
    ui::UiSceneSettings sceneSettings;
    // Not owned; it is valid from the UI root's creation in SetUp until the engine reset in
    // TearDown.
    ui::WindowsManager* windows = nullptr;
};

}  // namespace tournaments::testing
