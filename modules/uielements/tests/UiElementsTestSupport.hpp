/*
 * Gives the element tests a small application to run in, with texts, device type and bindings held
 * in memory. ElementsTest::SetUp wipes the static state, loads the shipped themes and settings,
 * and registers a project context template whose bindings come from a static hook. Tests then move
 * time with Advance and may change the languages, the device or the extra bindings. TearDown wipes
 * the static state again, because the engine, the screen helpers and the themes keep theirs
 * outside the fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/core/Screen/IDeviceTypeDetector.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/localization/LocalizationController/LocalizationControllerBase.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"
#include "modules/uielements/Controller/UiElementsController.hpp"

namespace uielements::testing {

// Texts per language held in memory, with a decimal separator per language that may be missing.
class MemoryLanguages : public localization::ILocalizationFileProvider {
public:
    // Language code first, then text key. Lookups read the map live, so texts a test adds after
    // SetUp are found as well.
    std::map<std::string, std::map<std::string, std::string>> texts;
    std::map<std::string, std::string> decimalSeparators;
    // SetActualLocalization stores a code here without checking that texts has a table for it.
    std::string actual = "en";

    void Initialize() override {}
    bool IsExist(const std::string& code) const override { return texts.contains(code); }
    bool IsArabic() const override { return actual == "ar"; }
    std::optional<std::string> GetActualCode() const override { return actual; }
    std::vector<localization::LocalizationLanguage> GetActualLanguages() const override { return {}; }
    std::vector<std::string> GetActualCodes() const override { return {actual}; }
    std::optional<std::string> GetDefaultCode() const override { return std::string("en"); }
    std::vector<localization::LocalizationLanguage> GetDefaultLanguages() const override { return {}; }
    // Throws std::out_of_range when the actual language has no table, whereas TryGetValue just
    // returns false.
    const std::map<std::string, std::string>& GetActualLocalization() const override { return texts.at(actual); }
    std::vector<std::string> GetLanguagesList() const override { return Codes(); }
    // The codes are map keys, so they are unique and sorted already, and both lists are the same.
    std::vector<std::string> GetLanguagesListUnique() const override { return Codes(); }
    std::vector<localization::LocalizationLanguage> GetLanguages() const override { return {}; }
    std::vector<localization::LocalizationLanguage> GetLanguagesUnique() const override { return {}; }
    void SetActualLocalization(const std::string& code) override { actual = code; }
    bool UseHindu() const override { return false; }
    bool UseHijriCalendar() const override { return false; }
    // Empty for every separator but the decimal one, and also for a language with no entry in
    // decimalSeparators.
    std::optional<std::string> GetSeparator(localization::SeparatorType type) const override {
        if (type != localization::SeparatorType::NumberDecimalSeparator) return std::nullopt;
        auto found = decimalSeparators.find(actual);
        return found == decimalSeparators.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    // On a miss, whether of the language or of the key, value is left as the caller passed it.
    bool TryGetValue(const std::string& key, std::string& value) const override {
        auto language = texts.find(actual);
        if (language == texts.end()) return false;
        auto found = language->second.find(key);
        if (found == language->second.end()) return false;
        value = found->second;
        return true;
    }

private:
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        for (const auto& [code, table] : texts) codes.push_back(code);
        return codes;
    }
};

// Gives the type it was built with, whatever float it is asked about.
class FixedDeviceType : public core::IDeviceTypeDetector {
public:
    explicit FixedDeviceType(core::TypeOfMobileDevice type) : type_(type) {}
    core::TypeOfMobileDevice GetDeviceType(float) override { return type_; }

private:
    core::TypeOfMobileDevice type_;
};

// The app's project context for the tests: binds whatever `fill` binds.
class TestProjectContext : public core::ProjectContext {
public:
    // Static because the context is created by a template that has no way to pass it arguments. It
    // must be set before the context's InitContainer runs; when it is empty nothing gets bound.
    static inline std::function<void(TestProjectContext&)> fill;

    // T is named by the caller and U is deduced, so an object held by its concrete type can be
    // bound under a base type.
    template <class T, class U>
    void BindShared(const std::shared_ptr<U>& object) {
        Bind<T>(object);
    }
    // A scene object bound without being owned.
    template <class T>
    void BindSceneObject(T* object) {
        // The aliasing constructor with an empty owner gives a pointer that is not null yet counts
        // no references and never deletes. The scene object must therefore outlive every use of
        // the binding.
        Bind<T>(std::shared_ptr<T>(std::shared_ptr<void>(), object));
    }

protected:
    void InitContainer() override {
        if (fill) fill(*this);
    }
};

// A fresh engine and process: a 1080 x 1920 phone, the shipped themes, English with a few element
// texts, and the elements service with the shipped settings in the project context.
class ElementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Also done here, not only in TearDown, so that the test does not depend on what ran
        // earlier in the same process.
        Clean();
        // Worked out once per process; the process id keeps test programs running side by side out
        // of each other's profile.
        static const std::filesystem::path profile =
            std::filesystem::temp_directory_path() / ("uielements-test-" + std::to_string(::getpid()));
        engine::Application::SetProfileDirectory(profile);
        engine::Engine::SetRunning(true);
        engine::Screen::SetResolution(1080, 1920);
        SetDevice(false);

        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        // A failed assertion returns before *catalog is read, and gtest then skips the test body
        // but still calls TearDown.
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);

        languages = std::make_shared<MemoryLanguages>();
        languages->texts["en"] = {{"um_counter_mask", "{0}{1}{2}"},
                                  {"um_counter_k", "K"},
                                  {"um_counter_m", "M"},
                                  {"common_ok", "OK"},
                                  {"common_cancel", "Cancel"},
                                  {"common_loading", "Loading…"},
                                  {"common_back", "Back"}};
        languages->decimalSeparators["en"] = ".";
        localization = std::make_unique<localization::LocalizationController>(languages);
        localization->Initialize();

        auto settings = UiElementsControllerAssetSettings::LoadShipped();
        ASSERT_TRUE(settings) << settings.error().message;
        elements = std::make_shared<UiElementsController>(*settings);
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<TestProjectContext>();
            return object;
        });
        // bindMore is looked at when the context fills itself, not now, so a test may still set it
        // after SetUp. The lambda holds this fixture, which is why Clean empties the static hook
        // before the fixture goes away.
        TestProjectContext::fill = [this](TestProjectContext& context) {
            context.BindShared<UiElementsController>(elements);
            if (bindMore) bindMore(context);
        };
    }

    void TearDown() override {
        // The engine is reset while the localization and the themes still exist; only then are
        // they released.
        Clean();
        localization.reset();
        themeManager.reset();
    }

    static void Clean() {
        // A test may have stopped scaled time by setting the scale to 0.
        engine::Time::SetTimeScale(1);
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        core::ProjectContext::ResetForTests();
        core::ScreenUtils::ResetForTests();
        themes::ThemeManager::ResetStatic();
        themes::ThemeManager::OnThemeChanged().Clear();
        TestProjectContext::fill = nullptr;
    }

    static void SetDevice(bool tablet) {
        core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<FixedDeviceType>(
            tablet ? core::TypeOfMobileDevice::Tablet : core::TypeOfMobileDevice::Phone));
    }

    // Frames of 10 ms of unscaled time.
    static void Advance(float seconds) {
        // Adding 0.5 rounds to the nearest frame instead of cutting off, so a quotient just under
        // 15 still gives 15 frames. 0.41 s is 41 frames, and anything under 5 ms is none.
        const int frames = static_cast<int>(seconds / 0.01f + 0.5f);
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(0.01f);
    }

    static themes::Color ThemeColor(const std::string& key) {
        themes::Color color;
        // An unknown key fails the test but does not stop it; the default colour is returned.
        EXPECT_TRUE(themes::ThemeManager::GetColorStatic(key, color)) << key;
        return color;
    }

    std::shared_ptr<themes::ThemeManager> themeManager;
    std::shared_ptr<MemoryLanguages> languages;
    std::unique_ptr<localization::LocalizationController> localization;
    std::shared_ptr<UiElementsController> elements;
    // Extra bindings for one test or a derived fixture, added after the elements service. Empty by
    // default.
    std::function<void(TestProjectContext&)> bindMore;
};

inline bool SameColor(engine::Color a, engine::Color b, float tolerance = 1e-4f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

}  // namespace uielements::testing
