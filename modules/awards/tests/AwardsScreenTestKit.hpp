/*
 * Gives the awards screen tests a fixture with a real manager, themes, texts and UI root, and
 * small doubles for the device, sounds, calendar and language. A test changes settings, device or
 * language after SetUp, starts the manager with or without a catalog, claims awards and then calls
 * Open, which builds the UI at its first call. That order matters: the manager takes the settings
 * at Init, and the UI takes the listener and device when it is built. TearDown clears the engine
 * and static state, so a test can run the pair again for each case of a table.
 */
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteFactory.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/EventSystem.hpp"
#include "modules/awards/Templates/AwardsTemplates.hpp"
#include "modules/awards/UI/Palette/Palette.hpp"
#include "modules/awards/UI/Screen/AwardsScreen.hpp"
#include "modules/awards/tests/AwardsManagerTestKit.hpp"
#include "modules/core/Screen/IDeviceTypeDetector.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/ui/Implementation/WindowsManager.hpp"
#include "modules/uielements/tests/UiElementsTestSupport.hpp"

namespace awards::screentest {

// Both interfaces answer from the one flag, so they cannot disagree. The argument of GetDeviceType
// is ignored: a new resolution alone does not make a tablet, and tests set the two together.
class ScreenDevice final : public core::IDeviceTypeProvider, public core::IDeviceTypeDetector {
public:
    bool tablet = false;
    bool IsTablet() override { return tablet; }
    core::TypeOfMobileDevice GetDeviceType(float) override {
        return tablet ? core::TypeOfMobileDevice::Tablet : core::TypeOfMobileDevice::Phone;
    }
};

class ScreenSounds final : public IAwardsAdapterSounds {
public:
    int clicks = 0;
    void SoundRequest(AwardsSoundPlacements placement) override {
        if (placement == AwardsSoundPlacements::click) ++clicks;
    }
};

// The daily challenge's calendar as the cups see it: answers as told, remembers what it opened.
class ScreenCalendar final : public IAwardsAdapterChallenges {
public:
    bool answer = true;
    std::vector<std::pair<int, int>> opened;
    bool OpenCalendar(int year, int month) override {
        // The month is noted before the answer goes back, so a refused opening is in the list too.
        opened.emplace_back(year, month);
        return answer;
    }
};

class ScreenLanguageListener final : public ui::ILocalizationListener {
public:
    std::shared_ptr<uielements::testing::MemoryLanguages> languages;
    // Read from the shared store at each call, so a change of the actual language counts from the
    // next question on.
    std::string GetLanguageCode() override { return languages->actual; }
    std::string GetDefaultLanguageCode() override { return "en"; }
    bool IsArabic() override { return languages->actual == "ar"; }
};

// The shipped English texts, and a few Arabic ones over them.
inline std::map<std::string, std::string> ShippedTexts(const std::string& code) {
    std::map<std::string, std::string> texts;
    std::ifstream in(engine::Application::ContentPath() / "localization/Source/en.json");
    // Parsing without exceptions gives a discarded value for a missing or broken file; that is no
    // object, so the map stays empty. If a key occurs twice, the later text wins.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_object() && json.contains("LocalizationList"))
        for (const auto& entry : json.at("LocalizationList")) texts[entry.value("Key", "")] = entry.value("Value", "");
    // Keys outside this list keep their English text in Arabic.
    if (code == "ar") {
        texts["main_menu_awards"] = "الجوائز";
        texts["awards_tab_challenges"] = "التحديات";
        texts["awards_tab_events"] = "الفعاليات";
        texts["common_done"] = "تم";
        texts["awards_empty_title"] = "لا توجد جوائز بعد";
        texts["awards_try_again"] = "حاول مجددا";
    }
    return texts;
}

// The manager against the loopback servers (no player on the server: the test claims the awards),
// the shipped themes and texts, a UI root with the awards templates, and doubles of the sounds
// and the calendar.
class AwardsScreenTest : public testing::AwardsManagerTest {
protected:
    void SetUp() override {
        AwardsManagerTest::SetUp();
        NoUserId();
        sounds = std::make_shared<ScreenSounds>();
        // The server outlives a case of a table: its knobs go back to plain answers.
        server.ClearKnobs();
        calendar = std::make_shared<ScreenCalendar>();
        core::ScreenUtils::ResetForTests();
        device = std::make_shared<ScreenDevice>();
        core::ScreenUtils::SetDeviceTypeDetector(device);
        engine::Screen::SetResolution(1080, 1920);
        Palette::ResetStatic();
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
        languages = std::make_shared<uielements::testing::MemoryLanguages>();
        languages->texts["en"] = ShippedTexts("en");
        languages->texts["ar"] = ShippedTexts("ar");
        localizationController = std::make_shared<localization::LocalizationController>(languages);
        localizationController->Initialize();
        auto screenListener = std::make_shared<ScreenLanguageListener>();
        screenListener->languages = languages;
        listener = screenListener;
        auto elementSettings = uielements::UiElementsControllerAssetSettings::LoadShipped();
        ASSERT_TRUE(elementSettings) << elementSettings.error().message;
        elements = std::make_shared<uielements::UiElementsController>(*elementSettings);
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<uielements::testing::TestProjectContext>();
            return object;
        });
        // The hook is static and captures this fixture, so TearDown has to clear it. It reads
        // elements when it runs, by which time the controller above has been made.
        uielements::testing::TestProjectContext::fill = [this](uielements::testing::TestProjectContext& context) {
            context.BindShared<uielements::UiElementsController>(elements);
        };
        AwardsTemplates::RegisterElements();
        // Silver and gold alone get a crown here, and a crown test relies on another medal having
        // no settings. Written before the manager starts, as it takes the settings at Init.
        settings.CrownAwardSettings = CrownAwardSettings(
            {CrownSettings{MedalSubType::Silver, CrownAwardSettings::DrawCrownSprite(MedalSubType::Silver),
                           engine::Color::White()},
             CrownSettings{MedalSubType::Gold, CrownAwardSettings::DrawCrownSprite(MedalSubType::Gold),
                           engine::Color::White()}});
    }

    void TearDown() override {
        // The raw pointers go first, because the engine reset below ends the scene they point
        // into, and a null windows is what makes the next Open build a new UI.
        root = nullptr;
        windows = nullptr;
        manager.reset();
        // A test may have stopped the game's time, and the next case needs it running.
        engine::Time::SetTimeScale(1);
        engine::Engine::Reset();
        core::ProjectContext::ResetForTests();
        uielements::testing::TestProjectContext::fill = nullptr;
        localizationController.reset();
        themeManager.reset();
        themes::ThemeManager::ResetStatic();
        themes::ThemeManager::OnThemeChanged().Clear();
        Palette::ResetStatic();
        core::ScreenUtils::ResetForTests();
        AwardsManagerTest::TearDown();
    }

    // The manager with the screen's adapters, once its catalog is in.
    AwardsManager& StartScreenManager(bool withCatalog = true) {
        manager = std::make_unique<AwardsManager>();
        AwardsManagerSetup setup(prefs, json, app, sounds, queue, localizationController, nullptr, calendar);
        setup.Language = language;
        manager->Init(setup, settings);
        if (withCatalog) {
            // A non-fatal check, since a fatal assertion cannot stand in a function that returns a
            // value.
            EXPECT_TRUE(RunUntil([this] { return manager->IsCatalogDownloaded(); }));
        }
        return *manager;
    }

    // A start whose catalog answers are broken (a server error would stop the requests for the
    // session); with `slowMs` the first one is still running.
    AwardsManager& StartWithoutCatalog(int slowMs = 0) {
        // The broken answer stays set on the server after the start, so a request made later by
        // the screen itself fails as well until the knobs are cleared.
        server.SetKnobs(devserver::AwardsService::kCatalogPath,
                        {.body = std::string("not a catalog"), .delayMs = slowMs});
        StartScreenManager(false);
        // Without a delay the failed update is waited out, which leaves no catalog and nothing
        // running. With one, say 3000, a short settle leaves the request in flight.
        if (slowMs == 0) {
            EXPECT_TRUE(RunUntil([this] { return !manager->MetaManager()->IsUpdating(); }));
        } else {
            Settle(5);
        }
        return *manager;
    }

    void MakeUi() {
        // The fixture keeps the scene settings, because the UI root is handed a bare pointer to
        // them; the templates are registered before the root is created.
        sceneSettings = std::make_unique<ui::UiSceneSettings>();
        AwardsTemplates::Register(*sceneSettings);
        const ui::UiRoot ui = ui::UiRoot::Create(
            {.name = "Root", .device = device, .localization = listener, .settings = {sceneSettings.get()}});
        root = ui.Object();
        windows = ui.Manager();
        if (!engine::EventSystem::current())
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        Settle(2);
    }

    AwardsScreenVc* Open(bool backButton = false) {
        if (!windows) MakeUi();
        windows->Open<AwardsScreenVc, AwardsScreenData>(AwardsScreenData(backButton, nullptr), nullptr, device->tablet);
        Settle(40);
        return Screen();
    }

    // Null before the first Open, and also when the window manager has no controller of this type,
    // since a cast of null gives null.
    AwardsScreenVc* Screen() const {
        return windows
                   ? dynamic_cast<AwardsScreenVc*>(windows->GetController(ui::WindowTypes::Register<AwardsScreenVc>()))
                   : nullptr;
    }

    // A won trophy `daysAgo` before the test's clock.
    void WinTrophy(std::uint32_t id, int daysAgo, std::optional<AdditionalParamsMap> params = std::nullopt,
                   bool watched = false) {
        // A day is 86400 seconds, so a daysAgo of 5 stamps the claim 432000 seconds before kNow.
        manager->ClaimAward(ClaimAwardModel(id, AwardType::Event, false,
                                            static_cast<std::uint64_t>(testing::kNow - daysAgo * 86400LL), watched,
                                            params));
    }
    // A cup of that month with that progress (complete when `current` is `required`).
    void Cup(int year, int month, int current, int required) {
        // The id comes from the kit's Cup function, qualified because this method hides that name.
        // With 31 of 31 the progress goes to 1 and then to 31; with a requirement of 1 that first
        // step would already complete the cup, so it is left out.
        const std::uint32_t id = testing::Cup(year, month);
        manager->ClaimAward(
            ClaimAwardModel(id, AwardType::Challenge, false, static_cast<std::uint64_t>(testing::kNow), false));
        // A cup completed from nothing counts as seen: it comes in through some progress.
        if (current == required && required > 1)
            manager->SetChallengeAwardValues(ChallengeAwardValueModel(id, 1, required));
        manager->SetChallengeAwardValues(ChallengeAwardValueModel(id, current, required));
    }

    std::shared_ptr<ScreenDevice> device;
    std::shared_ptr<uielements::UiElementsController> elements;
    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<uielements::testing::MemoryLanguages> languages;
    std::shared_ptr<localization::LocalizationController> localizationController;
    // Held by its interface, so a test can put another listener here before the first Open.
    std::shared_ptr<ui::ILocalizationListener> listener;
    std::shared_ptr<ScreenSounds> sounds = std::make_shared<ScreenSounds>();
    std::shared_ptr<ScreenCalendar> calendar = std::make_shared<ScreenCalendar>();
    std::unique_ptr<ui::UiSceneSettings> sceneSettings;
    // Both belong to the UI that MakeUi creates and are null until then.
    engine::GameObject* root = nullptr;
    ui::WindowsManager* windows = nullptr;
    engine::UiTestDriver driver;
};

}  // namespace awards::screentest
