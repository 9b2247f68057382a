#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Screen.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/EventSystem.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/event_preparation/tests/PreparationServedFixture.hpp"
#include "modules/event_preparation/ui/EventPreparationDemoArt.hpp"
#include "modules/event_preparation/ui/EventPreparationTemplates.hpp"
#include "modules/event_preparation/ui/SubControllerUi.hpp"
#include "modules/events_core/Core/_SubControllers/Localization/SubControllerLocalization.hpp"
#include "modules/events_core/Core/_SubControllers/Themes/SubControllerThemes.hpp"
#include "modules/events_core/tests/support/EventsUiFakes.hpp"
#include "modules/events_core/tests/support/EventsUiWindowDoubles.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/qvr/tests/AssetArchiveTestKit.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/ui/Implementation/SceneSettings/RegisterWindow.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/Templates/UiElementsTemplates.hpp"
#include "modules/uielements/UI/Windows/Popup/ZellPopup.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace event_preparation::testing {

// The language code and IsArabic follow the same flag, so they cannot contradict each other. The
// flag is static and outlives both the listener and the test, so a test that turns it on also has
// to turn it off.
class PrepWinListener final : public ui::ILocalizationListener {
public:
    // Windows opened while it is set mirror themselves, as they do in Arabic.
    static inline bool arabic = false;
    std::string GetLanguageCode() override { return arabic ? "ar" : "en"; }
    std::string GetDefaultLanguageCode() override { return "en"; }
    bool IsArabic() override { return arabic; }
};

using events_core::uitest::UiBasePage;
using events_core::uitest::UiFakeAdapter;
using events_core::uitest::UiFakeDesk;
using events_core::uitest::UiFixedDevice;

// What the tests change of the Resources package they put in place of the served one.
struct PrepResourcesOptions {
    // When false, the shadow colour is left out of the package's theme, which lets a test see what
    // the event does with an incomplete theme.
    bool withShadow = true;
    // When true, one more file with the tablet field settings goes into the package. It carries
    // nothing but its type.
    bool withTabletSettings = false;
    // Item ids the field knows: the served demo field's, which the served balance shows and hides.
    std::vector<std::string> items = DemoFieldIds();

    static std::vector<std::string> DemoFieldIds() {
        std::vector<std::string> ids = EventPreparationDemoArt::AllItemIds();
        // The lightings are items of the field too. Their id is optional, so the ones without an
        // id are skipped before it is read.
        for (const auto& lighting : EventPreparationDemoArt::Lightings())
            if (lighting._id) ids.push_back(*lighting._id);
        return ids;
    }
};

// The served preparation event with the framework's windows over a root canvas, its texts and
// themes, and a Resources package of the test's making.
class PreparationWindowsTest : public PreparationServedTest {
protected:
    void SetUp() override {
        // The base goes first, since it brings up what the served event needs. The windows are
        // then built on top, and TearDown takes them down in the opposite order.
        PreparationServedTest::SetUp();
        // The screen helpers keep static state, so whatever an earlier test left, such as a device
        // detector, is dropped before the phone resolution is set.
        core::ScreenUtils::ResetForTests();
        engine::Screen::SetResolution(1080, 1920);
        driver.Step();
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
        languages = std::make_shared<uielements::testing::MemoryLanguages>();
        // Only the app's own texts. Those of the event come from its package or from the host, and
        // a key missing there is looked up here.
        languages->texts["en"] = {{"common_ok", "OK"},
                                  {"um_smth_wrong_popup_title", "Something went wrong"},
                                  {"um_no_internet_popup_title", "No internet connection"},
                                  {"um_storage_full_popup_title", "Not enough storage"},
                                  {"common_loading", "Loading…"}};
        localization = std::make_unique<localization::LocalizationController>(languages);
        localization->Initialize();
        uielements::UiElementsTemplates::Register(settings);
        ui::RegisterWindow<UiBasePage>(settings, {.phone = UiBasePage::Build, .tablet = UiBasePage::Build});
        scene = std::make_shared<events_core::EventCoreSettingsSceneAsset>();
        events_core::EventsCoreUiTemplates::Register(*scene);
        EventPreparationTemplates::Register();
        // A bare object stands for the event screen. The package built below names it as a
        // builder, so it must be registered under exactly this name.
        engine::Resources::RegisterTemplate("prep_ui_test_screen", [] { return engine::GameObject::Create("screen"); });
        device = std::make_shared<UiFixedDevice>();
        // The root keeps pointers to the two sets of settings, so both are members that live as
        // long as the windows. Windows registered in them later can be opened as well.
        const ui::UiRoot root = ui::UiRoot::Create({.name = "Root",
                                                    .device = device,
                                                    .localization = std::make_shared<PrepWinListener>(),
                                                    .settings = {&settings, scene.get()}});
        windows = root.Manager();
        adapter = std::make_shared<UiFakeAdapter>();
        // Joins the framework to the canvas: what the event opens through its UI controller goes
        // to the same manager that the tests look into.
        adapter->manager = windows;
        controllerUi = std::make_shared<events_core::SubControllerUi>();
        controllerUi->Initialize(scene, std::make_shared<events_core::EventCoreSettingsUiAsset>(), adapter,
                                 std::make_shared<UiFakeDesk>());
        host = std::make_shared<events_core::uitest::UiFakeHost>();
        host->ui = controllerUi;
        events_core::EventsUiHost::SetInstance(host);
        // Clicks need an event system. One that already exists is used again, so that there are
        // not two of them.
        if (!engine::EventSystem::current())
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // Puts a page under everything else and lets it settle for half a second, so that tests
        // start from a quiet screen.
        windows->Open<UiBasePage>(false);
        driver.StepSeconds(0.5f);
        // Records the request and answers with openScreens, so a test can also play a refused
        // opening. The lambda holds this fixture, so it must be taken out before the fixture goes.
        SubControllerUi::SetScreenWindowOpener([this](EventPreparationScreenSettings opened) {
            screens.push_back(std::move(opened));
            return openScreens;
        });
        // Ignores the controller it is asked about and answers with the flag, since no real event
        // screen ever comes to the top here.
        SubControllerUi::SetScreenWindowCheck([this](const ui::IWindowController*) { return screenOnTop; });
    }
    void TearDown() override {
        // The hooks go first because they point into this object. The event controller is released
        // while localization and themes still exist, then the static theme state and its listeners
        // are cleared, and the base comes last.
        SubControllerUi::SetScreenWindowOpener({});
        SubControllerUi::SetScreenWindowCheck({});
        events_core::EventsUiHost::Reset();
        controller.reset();
        localization.reset();
        themeManager.reset();
        themes::ThemeManager::ResetStatic();
        themes::ThemeManager::OnThemeChanged().Clear();
        core::ScreenUtils::ResetForTests();
        PreparationServedTest::TearDown();
    }

    // Adds UI, localization and themes to the base's data, which lacks what the widgets need. It
    // takes controllerUi from SetUp, so it can only be called after that.
    events_core::EventInitializationData UiCore() {
        auto core = Core();
        core.Ui = controllerUi;
        core.Localization = std::make_shared<events_core::SubControllerLocalization>();
        core.Localization->Initialize();
        core.Themes = std::make_shared<events_core::SubControllerThemes>();
        core.Themes->Initialize();
        return core;
    }

    // Builds the package as a map from file name to JSON. The files refer to each other by these
    // names without the extension: EventPreparationData points to "field", that to "items", and
    // the items to "pic". Renaming one means changing every reference to it.
    static std::vector<std::uint8_t> ResourcesBytes(const PrepResourcesOptions& options) {
        using nlohmann::json;
        // Each colour has a different value, so a test can tell from the colour on screen which
        // key was used.
        json colors = {{"um_event_preparation_bg", "#FBEFD5"},
                       {"um_event_preparation_win_screen_gradient_top", "#FF0000"},
                       {"um_event_preparation_win_screen_gradient_center", "#00FF00"},
                       {"um_event_preparation_win_screen_gradient_bottom", "#0000FF"},
                       {"um_event_preparation_win_screen_overlay_top", "#111111"},
                       {"um_event_preparation_win_screen_overlay_bottom", "#222222"},
                       {"um_event_preparation_win_screen_button", "#333333"}};
        if (options.withShadow) colors["um_event_preparation_win_screen_shadow"] = "#444444";
        json items = json::array();
        int sorting = 0;
        // The sorting index starts at 1 and follows the order of the options, so the first id in
        // the list gets the lowest index. All the items share one picture and one position.
        for (const auto& id : options.items)
            items.push_back({{"_id", id}, {"_sprite", "pic"}, {"_position", {0, 0}}, {"_sortingIndex", ++sorting}});
        // An ordered map, so the same options put the files into the archive in the same order
        // every time.
        std::map<std::string, json> files = {
            {"win", {{"type", "Template"}, {"builder", std::string(EventPreparationTemplates::FinishWin)}}},
            {"lose", {{"type", "Template"}, {"builder", std::string(EventPreparationTemplates::FinishLose)}}},
            {"screen", {{"type", "Template"}, {"builder", "prep_ui_test_screen"}}},
            {"PreparationEventWidget",
             {{"type", "Template"}, {"builder", std::string(EventPreparationTemplates::Widget)}}},
            {"PreparationEventPromoWidget",
             {{"type", "Template"}, {"builder", std::string(EventPreparationTemplates::PromoWidget)}}},
            {"page", {{"type", "Template"}, {"builder", std::string(EventPreparationTemplates::TutorialPage) + "_1"}}},
            {"EventPreparation_LocalizationFiles",
             {{"type", "LocalizationTextFiles"}, {"FilesList", {"Localization/en"}}}},
            {"Localization/en",
             {{"um_holiday_title", "Holiday preparation"},
              {"um_holiday_finish_title", "All done!"},
              {"um_holiday_finish_text", "The square is ready."},
              {"um_holiday_ok", "Great"},
              {"um_holiday_completed_time_is_up", "Time is up"},
              {"um_holiday_completed_title", "Finished"}}},
            {"EventPreparation_SoundEngineSettingsAsset",
             {{"type", "SoundEngineSettingsAsset"}, {"Priority", 50}, {"SoundModels", json::array()}}},
            {"EventPreparation_ThemesProvider",
             {{"type", "CommonEventThemesProviderSimpleAssetStrings"},
              {"Themes",
               {{{"Key", "Light"},
                 {"IsDefault", true},
                 {"Theme", {{"SettingName", "Holiday"}, {"Colors", colors}}}}}}}},
            {"items", {{"type", "EventPreparationItemsSettings"}, {"_items", items}}},
            {"field",
             {{"type", "EventPreparationFieldSettings"},
              {"_background", "pic"},
              {"_landscapeSize", {100, 50}},
              {"_items", "items"}}},
            {"EventPreparationData",
             {{"type", "EventPreparationData"},
              {"_sceneSettings",
               {{"phone", {{{"view", "EventPreparationScreenView"}, {"orientation", 1}, {"template", "screen"}}}}}},
              {"_tutorialPages", {"page"}},
              {"_finishWinContent", "win"},
              {"_finishLoseContent", "lose"},
              {"_fieldSettings", "field"},
              {"_localizationTextFiles", "EventPreparation_LocalizationFiles"},
              {"_themesProvider", "EventPreparation_ThemesProvider"},
              {"_soundEngineSettings", "EventPreparation_SoundEngineSettingsAsset"}}},
        };
        if (options.withTabletSettings)
            files["EventPreparationFieldTabletSettings"] = {{"type", "EventPreparationFieldTabletSettings"}};
        // A white picture of 2 by 2 pixels serves as every sprite, which keeps the archive small.
        std::vector<qvr::testing::ArchiveFile> entries{
            {"pic.png", qvr::testing::PngBytes(2, 2, engine::Color(1, 1, 1, 1))}};
        for (const auto& [name, data] : files)
            entries.push_back({name + ".json", qvr::testing::TextBytes(data.dump())});
        return qvr::testing::ArchiveOf(entries, "holiday_resources_test");
    }

    // The served event downloaded, its Resources package replaced by the test's.
    PreparationEvent* Ready(const PrepResourcesOptions& options = {}) {
        // SetUp must have run, and this goes before Served is read, because starting brings up the
        // controller that the events are handed to.
        Start(UiCore());
        const auto served = Served();
        if (served.empty()) return nullptr;
        SetEvents(served);
        const std::uint32_t id = served[0].Meta.EventId;
        // The event is looked up again on every try, since it may not exist yet when the waiting
        // starts. The failure is an EXPECT because gtest's ASSERT cannot be used in a function
        // that returns a value, so callers check for null.
        EXPECT_TRUE(RunUntil([&] {
            PreparationEvent* ev = Event(id);
            return ev && ev->Packages().IsLevelsValidated();
        }));
        PreparationEvent* ev = Event(id);
        if (!ev) return nullptr;
        const auto resources = ev->Packages().GetDownloadedPackage(events_core::EventPackageType::Resources);
        EXPECT_TRUE(resources.has_value());
        // The package can only be found once it was downloaded, hence the wait above. Options
        // therefore have to be complete when Ready is called: changing them afterwards has no
        // effect on the package.
        if (resources) Overwrite(*resources, ResourcesBytes(options));
        return ev;
    }
    template <class T>
    T* Window() const {
        // Null when no such window exists or its controller has another type, so a test can also
        // use it to check that a window is absent.
        return dynamic_cast<T*>(windows->GetController(ui::WindowTypes::Register<T>()));
    }
    void Settle() { driver.StepSeconds(0.6f); }

    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<uielements::testing::MemoryLanguages> languages;
    std::unique_ptr<localization::LocalizationController> localization;
    ui::UiSceneSettings settings;
    std::shared_ptr<events_core::EventCoreSettingsSceneAsset> scene;
    std::shared_ptr<UiFixedDevice> device;
    // Not owned here. It belongs to the root made in SetUp.
    ui::WindowsManager* windows = nullptr;
    std::shared_ptr<UiFakeAdapter> adapter;
    std::shared_ptr<events_core::SubControllerUi> controllerUi;
    std::shared_ptr<events_core::uitest::UiFakeHost> host;
    engine::UiTestDriver driver;
    // Openings in the order they came, including refused ones. Nothing empties the list during a
    // test, so a test that counts per case clears it first.
    std::vector<EventPreparationScreenSettings> screens;
    bool openScreens = true;
    bool screenOnTop = false;
};

}  // namespace event_preparation::testing
