/*
 * Runs the module for UI tests with a real window manager on a headless screen, surrounded by
 * fakes for analytics, texts, languages, the support desk and downloads. SetUp clears static
 * engine and theme state, loads themes and texts and builds a scene; a test then calls
 * Controller() to create and initialize the controller, and Win() to report successes to it.
 * Several fakes record what they were asked, and resource requests wait until the test answers
 * them. Because much of the state is shared by the whole process, it is cleaned both before and
 * after a test. The adapter passes on the window manager of the current scene, also when a test
 * builds another screen.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/android/JavaBridge.hpp"
#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"
#include "modules/rateus/Controller/RateUsController.hpp"
#include "modules/rateus/Templates/RateUsTemplates.hpp"
#include "modules/rateus/tests/RateUsTestSupport.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace rateus::testing {

// The analytics events sent while it is installed, with their parameters in order.
class RateUsAnalyticsCapture final : public wrappers::IAnalytics {
public:
    struct Event {
        std::string id;
        // The ordered variant keeps keys as they were sent; the plain json type would sort them
        // and hide a change of order.
        nlohmann::ordered_json params;
    };
    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    // The views are valid only during the call, so the id is copied and the parameters are parsed
    // at once. Text that is not JSON throws here, at the point of sending.
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        events.push_back({std::string(eventId), nlohmann::ordered_json::parse(json)});
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}
    // Returns copies in sending order, which stay valid while further events are added.
    std::vector<Event> Named(std::string_view id) const {
        std::vector<Event> out;
        for (const auto& e : events)
            if (e.id == id) out.push_back(e);
        return out;
    }
    std::vector<Event> events;
};

// Texts per language in memory.
class RateUsMemoryTexts final : public localization::ILocalizationFileProvider {
public:
    // Language code, then text key, then text. The fixture fills in English only, so a test for
    // another language has to add its table.
    std::map<std::string, std::map<std::string, std::string>> texts;
    std::string actual = "en";

    void Initialize() override {}
    bool IsExist(const std::string& code) const override { return texts.contains(code); }
    bool IsArabic() const override { return actual == "ar"; }
    std::optional<std::string> GetActualCode() const override { return actual; }
    std::vector<localization::LocalizationLanguage> GetActualLanguages() const override { return {}; }
    std::vector<std::string> GetActualCodes() const override { return {actual}; }
    std::optional<std::string> GetDefaultCode() const override { return std::string("en"); }
    std::vector<localization::LocalizationLanguage> GetDefaultLanguages() const override { return {}; }
    // Throws when the actual language has no table, whereas TryGetValue() reports false in the
    // same state.
    const std::map<std::string, std::string>& GetActualLocalization() const override { return texts.at(actual); }
    std::vector<std::string> GetLanguagesList() const override { return Codes(); }
    std::vector<std::string> GetLanguagesListUnique() const override { return Codes(); }
    std::vector<localization::LocalizationLanguage> GetLanguages() const override { return {}; }
    std::vector<localization::LocalizationLanguage> GetLanguagesUnique() const override { return {}; }
    // Takes any code, even one without texts; IsExist() is the way to ask first.
    void SetActualLocalization(const std::string& code) override { actual = code; }
    bool UseHindu() const override { return false; }
    bool UseHijriCalendar() const override { return false; }
    std::optional<std::string> GetSeparator(localization::SeparatorType) const override { return std::nullopt; }
    // Leaves value untouched when it returns false, whether the language or the key is absent.
    bool TryGetValue(const std::string& key, std::string& value) const override {
        auto language = texts.find(actual);
        if (language == texts.end()) return false;
        auto found = language->second.find(key);
        if (found == language->second.end()) return false;
        value = found->second;
        return true;
    }

private:
    // Map keys are unique and sorted, so the same list can answer both the plain and the unique
    // query.
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        for (const auto& [code, table] : texts) codes.push_back(code);
        return codes;
    }
};

// Answers null for every style, so labels in these tests have to cope without a font.
class RateUsNoFonts final : public localization::LabelFontsControllerBase {
public:
    std::shared_ptr<localization::ILabelFont> GetFont(localization::ProjectFontStyle) const override { return nullptr; }
};

class RateUsFixedLanguages final : public localization::ILanguageDetector {
public:
    // The default carries a region, "en-US", while the fixture's texts are filed under plain "en".
    // A test can replace the list to act as another device.
    std::vector<std::string> codes{"en-US"};
    std::vector<std::string> GetLocalizationCodes() override { return codes; }
    std::vector<localization::LocalizationLanguage> GetLanguages() override { return {}; }
};

// Writes each request as one line of text, so that a test can compare strings. With failing set,
// the desk reports itself as not initialized and both request methods throw before they record
// anything.
class RateUsRecordingDesk final : public wrappers::IZellZendesk {
public:
    std::vector<std::string> calls;
    bool failing = false;
    bool IsInitialized() const override { return !failing; }
    void Initialize() override {}
    std::int32_t MessagesCount() const override { return 0; }
    void ShowUserTickets(std::int32_t) override {}
    void ShowHelpCenter(std::int32_t) override {}
    void SetCustomParameter(std::string_view, std::string_view) override {}
    void RequestUnreadMessagesCount() override {}
    void StartNewRequest(std::int32_t themeId) override {
        if (failing) throw base::InvalidOperationException("the support desk is not initialized");
        calls.push_back("StartNewRequest " + std::to_string(themeId));
    }
    void SendTicketWithoutUI(std::int32_t themeId, const std::optional<std::string>& description) override {
        if (failing) throw base::InvalidOperationException("the support desk is not initialized");
        // An absent description and an empty one look the same here: theme 2 without a text is
        // recorded as "SendTicketWithoutUI 2 " with a space at the end.
        calls.push_back("SendTicketWithoutUI " + std::to_string(themeId) + " " + description.value_or(""));
    }
};

// The asset/config client as the module sees it: requests wait until the test answers them, and
// every invalidation and path request is recorded.
class RateUsFakeResources final : public IRateUsResourcesProvider {
public:
    struct BytesRequest {
        std::string id;
        std::function<void(const Bytes&)> onSuccess;
        std::function<void()> onFailed;
    };
    struct PathRequest {
        std::string id;
        std::function<void(const std::string&)> onSuccess;
        std::function<void()> onFailed;
    };
    std::vector<BytesRequest> bytesRequests;
    std::vector<PathRequest> pathRequests;
    // Filled by the test or by a successful AnswerPath(), and emptied again by
    // InvalidateResource().
    std::map<std::string, std::string> cached;  // id -> local path
    std::vector<std::string> invalidated;

    bool IsResourceCached(const std::string& id) override { return cached.contains(id); }
    // Clears the path on a miss, so the caller cannot go on with a value from an earlier call.
    bool GetResourcePath(const std::string& id, std::string& path) override {
        auto found = cached.find(id);
        path = found == cached.end() ? std::string() : found->second;
        return found != cached.end();
    }
    // The third callback and the number are not kept, so a request ends only through AnswerPath().
    // Repeated requests for one id are stored separately and each gets its own answer.
    void GetResourcePathAsync(const std::string& id, std::function<void(const std::string&)> onSuccess,
                              std::function<void()> onFailed, std::function<void(const std::string&)>, int) override {
        pathRequests.push_back({id, std::move(onSuccess), std::move(onFailed)});
    }
    void InvalidateResource(const std::string& id) override {
        // Recorded even when nothing was cached under the id, so the list shows the calls and not
        // their effect.
        invalidated.push_back(id);
        cached.erase(id);
    }
    void GetResourceAsBytesArray(const std::string& id, std::function<void(const Bytes&)> onSuccess,
                                 std::function<void()> onFailed, int) override {
        bytesRequests.push_back({id, std::move(onSuccess), std::move(onFailed)});
    }

    // Answers the oldest waiting request for the id; false when none waits.
    bool AnswerBytes(const std::string& id, const std::optional<Bytes>& bytes) {
        for (auto it = bytesRequests.begin(); it != bytesRequests.end(); ++it)
            if (it->id == id) {
                // The request is moved out and erased before its callback runs. The callback may
                // ask for bytes again, which adds to this vector and would make the iterator
                // invalid.
                auto request = std::move(*it);
                bytesRequests.erase(it);
                // Only nullopt means failure; an engaged but empty Bytes is delivered as a
                // success.
                if (bytes) request.onSuccess(*bytes);
                else request.onFailed();
                return true;
            }
        return false;
    }
    // The file arrives at `path` (or fails to with an empty one) for every waiting path request.
    int AnswerPath(const std::string& id, const std::string& path) {
        int answered = 0;
        std::vector<PathRequest> waiting;
        // Taking the whole list first keeps the loop apart from requests that the callbacks add:
        // those wait in pathRequests for a later call, even for the same id. With requests for a,
        // b and a waiting, answering a returns 2 and leaves b.
        waiting.swap(pathRequests);
        for (auto& request : waiting) {
            if (request.id != id) {
                pathRequests.push_back(std::move(request));
                continue;
            }
            ++answered;
            if (path.empty()) request.onFailed();
            else {
                // Cached before the callback, so code that it runs already finds the path.
                cached[id] = path;
                request.onSuccess(path);
            }
        }
        return answered;
    }
};

class RateUsManagerAdapter final : public IRateUsUiAdapter {
public:
    ui::WindowsManager* manager = nullptr;
    std::shared_ptr<ui::IWindowsManager> WindowsManager() const override {
        if (!manager) return nullptr;
        // Aliases an empty owner: the pointer can be used but holds no share in the manager, so
        // releasing it never deletes the manager. It also does not keep the manager alive, and a
        // weak_ptr made from it would count as expired.
        return std::shared_ptr<ui::IWindowsManager>(std::shared_ptr<void>(), manager);
    }
};

// The module over the record fixture, with a real window manager on a headless screen, the
// shipped themes and the English texts of its windows.
class RateUsUiFixture : public RateUsFixture {
protected:
    void SetUp() override {
        RateUsFixture::SetUp();
        // Clears static state that an earlier test in this process may have left.
        Clean();
        engine::Engine::SetRunning(true);
        engine::android::JavaHosts::Reset();
        wrappers::QuorvantaAnalytics::SetImplementation(analytics);
        // Static too, so it is put back to a known value for each test.
        RateUsAnalytics::ReasonType = RateUsAnalytics::Reason::planned;
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        // A fatal failure leaves SetUp here and gtest skips the test body, but TearDown still
        // runs, with the members below not yet set.
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
        texts->texts["en"] = {{"rate_us_title", "Enjoying the game?"},
                              {"rate_us_description", "Would you rate it?"},
                              {"rate_us_yes", "Rate now"},
                              {"rate_us_no", "Not now"},
                              {"rate_us_filtered_title", "Do you like the game?"},
                              {"rate_us_filtered_description1", "How many stars would you give it?"},
                              {"rate_us_filtered_description2", "Your answer helps us."},
                              {"rate_us_filtered_low", "1-4 stars"},
                              {"rate_us_filtered_high", "5 stars"}};
        localizationController = std::make_shared<localization::LocalizationController>(texts);
        localizationController->Initialize();
        // Comes last because the listener made there takes the pointer of the localization
        // controller.
        MakeScreen(1080, 1920, false);
    }

    void TearDown() override {
        // The scene is cleared first, while the controller, localization and themes that its
        // windows may use still exist.
        Clean();
        wrappers::QuorvantaAnalytics::SetImplementation(nullptr);
        engine::android::JavaHosts::Reset();
        controller.reset();
        localizationController.reset();
        themeManager.reset();
        // The base class comes last, the reverse of SetUp, so the profile folder is still there
        // while the controller is released.
        RateUsFixture::TearDown();
    }

    // Touches static state only, so it can run before the members are filled and after a SetUp
    // that stopped early.
    static void Clean() {
        engine::Time::SetTimeScale(1);
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        core::ScreenUtils::ResetForTests();
        themes::ThemeManager::ResetStatic();
        // The event is static, so subscribers left in it would be called by theme changes in a
        // later test.
        themes::ThemeManager::OnThemeChanged().Clear();
    }

    // A fresh scene on a screen of that size, with the module's windows.
    void MakeScreen(int width, int height, bool tablet) {
        // Ends the scene before, so a test may call this again for another size. Window and
        // manager pointers taken earlier must not be used after it.
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::Screen::SetResolution(width, height);
        // The scene gets a raw pointer to these settings, so the member has to live as long as the
        // scene. The old settings are replaced only after the reset above.
        settings = std::make_unique<ui::UiSceneSettings>();
        // The windows are registered before the root is created from the settings.
        RateUsTemplates::Register(*settings);
        device = std::make_shared<TabletOrPhone>();
        device->tablet = tablet;
        listener = std::make_shared<localization::LocalizationListener>(localizationController.get());
        const ui::UiRoot uiRoot = ui::UiRoot::Create(
            {.name = "Root", .device = device, .localization = listener, .settings = {settings.get()}});
        // Adapter and fixture change together, so a controller made earlier reaches the new
        // manager through the adapter it already holds.
        adapter->manager = uiRoot.Manager();
        manager = uiRoot.Manager();
    }

    // The controller over the fixture's services, initialized, with `remote` as the remote values.
    // With `fakeNative`, the crash and ANR moments are the fixture's and no dialog opens.
    RateUsController& Controller(const char* remote, RateUsConfig defaults = {}, bool fakeNative = false) {
        config->SetConfigJson(remote);
        // A second call replaces the controller, and the reference returned by the first call must
        // then no longer be used.
        controller = std::make_shared<RateUsController>(std::move(defaults), adapter, prefs, json, config, utils, desk,
                                                        resources, languages, localizationController, fonts,
                                                        std::make_shared<localization::CultureInfoConfig>(),
                                                        fontsSettings, *storage);
        // Set before Initialize(), so the fixture's provider is already in place when the
        // controller starts.
        if (fakeNative) controller->SetRateUsProvider(native);
        controller->Initialize();
        return *controller;
    }

    // Registers successes one at a time, as separate wins. Controller() must have been called
    // before, since the pointer is empty until then.
    void Win(int times = 1) {
        for (int i = 0; i < times; ++i) controller->Controller()->RegisterEvent(RateEventType::Success);
    }

    // Empty when there is no manager or no window is open, so comparing with an empty string
    // checks that nothing is shown.
    std::string TopId() const { return manager && manager->GetTop() ? manager->GetTop()->ScreenId() : std::string(); }
    std::size_t NativeCalls(std::string_view method) const {
        // A host that cannot be found counts as zero calls, so a test can expect no native call
        // without creating the host first.
        auto host = engine::android::JavaHosts::Find("com.quorvanta.engine.RateUsHelper");
        return host ? host->CallCount(method) : 0;
    }
    // Moves the engine by fixed steps and does not wait for real time: 60 frames at the default
    // delta pass about one second to it.
    void Frames(int count, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine::Engine::Frame(delta);
    }

    class TabletOrPhone final : public core::IDeviceTypeProvider {
    public:
        // Read at each query, so a later change affects only the code that asks again.
        bool tablet = false;
        bool IsTablet() override { return tablet; }
    };

    std::shared_ptr<RateUsAnalyticsCapture> analytics = std::make_shared<RateUsAnalyticsCapture>();
    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<RateUsMemoryTexts> texts = std::make_shared<RateUsMemoryTexts>();
    std::shared_ptr<localization::LocalizationController> localizationController;
    std::shared_ptr<RateUsNoFonts> fonts = std::make_shared<RateUsNoFonts>();
    std::shared_ptr<RateUsFixedLanguages> languages = std::make_shared<RateUsFixedLanguages>();
    std::shared_ptr<RateUsRecordingDesk> desk = std::make_shared<RateUsRecordingDesk>();
    std::shared_ptr<RateUsFakeResources> resources = std::make_shared<RateUsFakeResources>();
    // Default settings, with no asset read. The controller receives the pointer when it is made,
    // so a test that replaces the object has to do so before Controller().
    std::shared_ptr<RateUsFontsSettings> fontsSettings = std::make_shared<RateUsFontsSettings>();
    std::shared_ptr<RateUsManagerAdapter> adapter = std::make_shared<RateUsManagerAdapter>();
    std::unique_ptr<ui::UiSceneSettings> settings;
    std::shared_ptr<TabletOrPhone> device;
    std::shared_ptr<localization::LocalizationListener> listener;
    // Not owned: it belongs to the current scene and changes with each MakeScreen().
    ui::WindowsManager* manager = nullptr;
    // Declared last and therefore destroyed first, ahead of the services it was given, should
    // TearDown not have released it.
    std::shared_ptr<RateUsController> controller;
};

}  // namespace rateus::testing
