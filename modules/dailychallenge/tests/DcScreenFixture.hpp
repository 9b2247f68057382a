#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/dailychallenge/Controller/DailyChallengeController.hpp"
#include "modules/dailychallenge/UI/DailyChallengeTemplates.hpp"
#include "modules/dailychallenge/tests/DailyChallengeTestSupport.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/uielements/Templates/UiElementsCompositeTemplates.hpp"
#include "modules/uielements/Templates/UiElementsTemplates.hpp"

namespace dc_test {

// The shipped English texts, and the Arabic ones a test gives for its mirrored pictures.
class DcTexts final : public localization::ILocalizationFileProvider {
public:
    // Language code to text key to text.
    std::map<std::string, std::map<std::string, std::string>> texts;
    std::string actual = "en";

    explicit DcTexts(const std::vector<std::pair<std::string, std::string>>& arabic) {
        std::ifstream in(engine::Application::ContentPath() / "localization/Source/en.json");
        // With exceptions off, a missing or broken file gives a discarded value, and the texts
        // then stay empty instead of ending the test in the constructor.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (!json.is_discarded())
            for (const auto& item : json["LocalizationList"]) texts["en"][item["Key"]] = item["Value"];
        // Arabic starts as a copy of English, so a key the test did not give shows its English
        // text. Both maps exist from here on, even if the file could not be read.
        texts["ar"] = texts["en"];
        for (const auto& [key, value] : arabic) texts["ar"][key] = value;
    }
    void Initialize() override {}
    bool IsExist(const std::string& code) const override { return texts.contains(code); }
    bool IsArabic() const override { return actual == "ar"; }
    std::optional<std::string> GetActualCode() const override { return actual; }
    std::vector<localization::LocalizationLanguage> GetActualLanguages() const override { return {}; }
    std::vector<std::string> GetActualCodes() const override { return {actual}; }
    std::optional<std::string> GetDefaultCode() const override { return std::string("en"); }
    std::vector<localization::LocalizationLanguage> GetDefaultLanguages() const override { return {}; }
    // Throws if the current code has no texts, as SetActualLocalization accepts any code without a
    // check. TryGetValue returns false in that case.
    const std::map<std::string, std::string>& GetActualLocalization() const override { return texts.at(actual); }
    std::vector<std::string> GetLanguagesList() const override { return {"en", "ar"}; }
    std::vector<std::string> GetLanguagesListUnique() const override { return {"en", "ar"}; }
    std::vector<localization::LocalizationLanguage> GetLanguages() const override { return {}; }
    std::vector<localization::LocalizationLanguage> GetLanguagesUnique() const override { return {}; }
    void SetActualLocalization(const std::string& code) override { actual = code; }
    bool UseHindu() const override { return false; }
    bool UseHijriCalendar() const override { return false; }
    std::optional<std::string> GetSeparator(localization::SeparatorType) const override { return std::nullopt; }
    bool TryGetValue(const std::string& key, std::string& value) const override {
        auto language = texts.find(actual);
        if (language == texts.end()) return false;
        auto found = language->second.find(key);
        if (found == language->second.end()) return false;
        value = found->second;
        return true;
    }
};

// Logs the starts the module asks of the app, and the error popups with their payloads.
class DcSender final : public dailychallenge::IDailyChallengeAppStateSender {
public:
    std::vector<std::string> calls;
    // Filled by error calls only, in their order, so an index here does not match the index in
    // calls when starts are logged too.
    std::vector<std::shared_ptr<core::IFallbackData>> payloads;
    std::int32_t session = 1;
    std::int32_t SessionNumber() override { return session; }
    std::optional<std::string> UserLevel() override { return std::nullopt; }
    std::string LevelId() override { return "1"; }
    void RequestLevelStart(core::DateTime date, float progress, dailychallenge::PlayClickSource source,
                           bool isLocal) override {
        // Tests compare this text as a whole. 17 May at progress 0.5 from a source with value 0,
        // played locally, gives "start 5-17 50 0 local". The percentage is cut, not rounded, so
        // 0.999 is logged as 99.
        calls.push_back("start " + std::to_string(date.Month()) + "-" + std::to_string(date.Day()) + " " +
                        std::to_string(static_cast<int>(progress * 100)) + " " +
                        std::to_string(static_cast<int>(source)) + (isLocal ? " local" : ""));
    }
    void RequestLevelStartError(core::DateTime date, uielements::ZellPopupData popup,
                                std::shared_ptr<core::IFallbackData> data) override {
        calls.push_back("error " + std::to_string(date.Day()) + " " + popup.ScreenId);
        payloads.push_back(std::move(data));
    }
    void OnMonthProgressChanged(core::DateTime, int) override {}
    void OnCompletedMonth(core::DateTime) override {}
};

// The app's side of the module's windows: its windows manager, its back key and tab bar (none
// unless a test gives its buttons).
class DcAdapter final : public dailychallenge::IDailyChallengeAdapterUi {
public:
    // Not owned, and null until MakeRoot has created the root.
    ui::IWindowsManager* manager = nullptr;
    // What the app offers as tab bar buttons, set by the test; tabs below collects the types that
    // were clicked.
    std::vector<uielements::TabBarButtonType> tabButtons;
    std::vector<uielements::TabBarButtonType> tabs;
    int backs = 0;
    ui::IWindowsManager* GetWindowsManager() override { return manager; }
    void OnBackEscape() override { ++backs; }
    void OnTabBarClick(uielements::TabBarButtonType type) override { tabs.push_back(type); }
    std::vector<uielements::TabBarButtonType> GetTabBarButtons() override { return tabButtons; }
    // The callback is dropped and never run, so work that the module puts into it does not happen
    // in these tests.
    void ShowLoadingScreen(std::function<void()>) override {}
    void CloseLoadingScreen() override {}
};

class DcDevice final : public core::IDeviceTypeProvider {
public:
    bool tablet = false;
    bool IsTablet() override { return tablet; }
};

// The module's windows on a headless screen with the shipped themes and texts, offline, on
// 2026-05-17: the banner, the calendar and the result screens' tests start from here.
class DcScreenFixture : public DcFixture {
protected:
    // The Arabic texts are only kept here. DcTexts reads the content folder, so it is built in
    // SetUp, once the engine has been reset.
    explicit DcScreenFixture(std::vector<std::pair<std::string, std::string>> arabic) : arabic_(std::move(arabic)) {}

    void SetUp() override {
        // The base goes first because it resets the engine and sets the profile folder, which
        // would undo or miss what is set up below.
        DcFixture::SetUp();
        engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        // A failure leaves SetUp at this point, with no texts or localization made. GoogleTest
        // then skips the test body but still runs TearDown, which therefore must not use either of
        // them.
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
        texts = std::make_shared<DcTexts>(arabic_);
        localization = std::make_shared<localization::LocalizationController>(texts);
        localization->Initialize();
    }
    void TearDown() override {
        // The engine is reset first, while the themes, texts and window settings are still held by
        // the fixture, whose members are destroyed only after TearDown.
        engine::Engine::Reset();
        core::ScreenUtils::ResetForTests();
        themes::ThemeManager::ResetStatic();
        // The signal is static, so a handler left connected would be called by a later test's
        // theme change, after its own objects are gone.
        themes::ThemeManager::OnThemeChanged().Clear();
        DcFixture::TearDown();
    }

    // The windows' root on a screen of that size, a phone's or a tablet's, with the module's
    // windows (and what `more` adds) registered.
    void MakeRoot(int width, int height, bool tablet, const std::function<void(ui::UiSceneSettings&)>& more = {}) {
        engine::Screen::SetResolution(width, height);
        settings = std::make_unique<ui::UiSceneSettings>();
        uielements::UiElementsCompositeTemplates::Register();
        uielements::UiElementsTemplates::Register(*settings);
        dailychallenge::DailyChallengeTemplates::Register(*settings);
        // An empty function throws when called, hence the check. It runs before the root is
        // created, so windows added by a test are among the settings the root receives.
        if (more) more(*settings);
        device = std::make_shared<DcDevice>();
        // Set before Create, so that the root sees the right kind of device from its first layout
        // on.
        device->tablet = tablet;
        listener = std::make_shared<localization::LocalizationListener>(localization.get());
        // The root gets the settings as a plain pointer, and the listener gets the localization
        // the same way. Both stay owned by the fixture, and root is declared after them, so it is
        // destroyed first.
        root = ui::UiRoot::Create(
            {.name = "Root", .device = device, .localization = listener, .settings = {settings.get()}});
        // The adapter has no windows manager before this line, so a controller should be started
        // only after MakeRoot.
        adapter->manager = root.Manager();
    }
    // The module's controller on an object of its own, and its start data with the fixture's
    // sender, adapter and texts.
    dailychallenge::DailyChallengeInitializationData NewController() {
        engine::GameObject* object = engine::GameObject::Create("DailyChallengeController");
        // Keeps the controller's object alive when a test loads another scene.
        engine::DontDestroyOnLoad(object);
        // The object owns the component, so this pointer is good only while that object exists. A
        // second call makes another controller and moves the pointer to it.
        controller = object->AddComponent<dailychallenge::DailyChallengeController>();
        dailychallenge::DailyChallengeInitializationData data;
        data.AppStateSender = sender;
        data.AdapterUi = adapter;
        data.LocalizationController = localization;
        data.TabBarTemplate = uielements::UiElementsCompositeTemplates::TabBar;
        return data;
    }
    // Gives an empty string both before MakeRoot, when there is no manager, and when no window is
    // open, so tests can compare without null checks.
    std::string Top() const {
        auto* manager = root.Manager();
        return manager && manager->GetTop() ? manager->GetTop()->ScreenId() : "";
    }
    // Time passes in the engine only through these calls: 60 frames at the default step make one
    // second. The pinned wall clock is moved separately, with SetLocal.
    static void Frames(int n, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine::Engine::Frame(delta);
    }

    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<DcTexts> texts;
    std::shared_ptr<localization::LocalizationController> localization;
    std::shared_ptr<localization::LocalizationListener> listener;
    std::unique_ptr<ui::UiSceneSettings> settings;
    std::shared_ptr<DcDevice> device;
    std::shared_ptr<DcSender> sender = std::make_shared<DcSender>();
    std::shared_ptr<DcAdapter> adapter = std::make_shared<DcAdapter>();
    // Declared after the settings, the device and the listener it was created with, as members are
    // destroyed in reverse order.
    ui::UiRoot root;
    dailychallenge::DailyChallengeController* controller = nullptr;

private:
    std::vector<std::pair<std::string, std::string>> arabic_;
};

}  // namespace dc_test
