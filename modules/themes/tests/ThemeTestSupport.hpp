/*
 * Gives theme tests a clean start and a small known catalog. The manager, its signal, the
 * analytics implementation and the profile directory are shared by the whole process, so ThemeTest
 * resets or replaces them before a test and again after it. A test normally takes Catalog(), edits
 * it if needed, passes it to Start() and then drives the returned manager. Events sent meanwhile
 * collect in analytics, and the theme file can be written or read as raw bytes.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "modules/core/Utils/ApplicationUtils.hpp"
#include "modules/themes/Models/ThemeSettingBase.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/wrappers/Analytics/QuorvantaAnalytics.hpp"

namespace themes::testing {

class CapturedAnalytics : public wrappers::IAnalytics {
public:
    void SetCommonParam(std::string_view, std::string_view) override {}
    void RemoveCommonParam(std::string_view) override {}
    // Both views are turned into owned values, so an event can be read after the call returns.
    // Malformed JSON makes parse throw, and nothing is recorded. The ordered type keeps the
    // parameters in the order sent.
    void SendEvent(std::string_view eventId, std::string_view json, bool) override {
        std::lock_guard lock(mutex_);
        events.push_back({std::string(eventId), nlohmann::ordered_json::parse(json)});
    }
    void LogToFirebase(std::string_view) override {}
    void SetFirebaseCustomValue(std::string_view, std::string_view) override {}

    struct Event {
        std::string id;
        nlohmann::ordered_json params;
    };
    std::mutex mutex_;
    std::vector<Event> events;
};

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kGreen{0, 1, 0, 1};

// A fresh profile folder, no theme manager, captured reports; a two-theme catalog at hand.
class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        // Process id and test name together keep test processes that run at the same time out of
        // each other's folder. The removal below covers an id that the system has used before.
        profile_ =
            std::filesystem::temp_directory_path() / ("themes-test-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(profile_);
        previousProfile_ = engine::Application::ProfileDirectory();
        engine::Application::SetProfileDirectory(profile_);
        ThemeManager::ResetStatic();
        ThemeManager::OnThemeChanged().Clear();
        analytics = std::make_shared<CapturedAnalytics>();
        wrappers::QuorvantaAnalytics::SetImplementation(analytics);
    }
    void TearDown() override {
        // The analytics are detached first, so the resets that follow cannot add events to this
        // test's capture.
        wrappers::QuorvantaAnalytics::SetImplementation(nullptr);
        ThemeManager::ResetStatic();
        ThemeManager::OnThemeChanged().Clear();
        engine::Engine::Reset();
        engine::Application::SetProfileDirectory(previousProfile_);
        std::filesystem::remove_all(profile_);
    }

public:
    static std::filesystem::path ThemeFolder() {
        return core::ApplicationUtils::OpsSaveDirectory() / "com.quorvanta.themes";
    }
    static std::filesystem::path ThemeFile() { return ThemeFolder() / "themes"; }
    static void WriteThemeFile(const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(ThemeFolder());
        // Binary mode keeps the bytes as given, and the stream closes at the end of the statement.
        // An empty vector leaves an empty file.
        std::ofstream(ThemeFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Empty when there is no readable file.
    static std::vector<std::uint8_t> ReadThemeFile() {
        if (!std::filesystem::is_regular_file(ThemeFile())) return {};
        std::ifstream in(ThemeFile(), std::ios::binary);
        // Stream buffer iterators do not skip white space, so bytes such as 0x20 and 0x0A survive.
        // An empty file gives the same result as a missing one.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

protected:
    // Light (default, index 0): MainColor red, OnlyInDefault green, a "Game" feature setting with
    // Label blue; Dark (index 1): MainColor blue. Both answer the state "ShowSnow".
    static std::shared_ptr<ThemesCatalog> Catalog() {
        auto light = std::make_shared<ThemeSettings>();
        light->ThemeName = "Light";
        light->DefaultStatusBarStyle = StatusBarStyle::Dark;
        light->AlternativeStatusBarStyle = StatusBarStyle::Light;
        // "Label" is red here and blue in "Game", so the colour a test sees tells which of the two
        // answered. Each call builds new objects, so a test may edit its catalog without touching
        // another's.
        light->CommonColors = {{"MainColor", kRed}, {"OnlyInDefault", kGreen}, {"Label", kRed}};
        auto game = std::make_shared<ThemeStringKeysSetting>("Game");
        game->Colors() = {{"Label", kBlue}};
        game->States() = {{"ShowSnow", false}};
        light->Settings = {game};
        auto dark = std::make_shared<ThemeSettings>();
        dark->ThemeName = "Dark";
        dark->DefaultStatusBarStyle = StatusBarStyle::Light;
        dark->CommonColors = {{"MainColor", kBlue}};
        auto darkGame = std::make_shared<ThemeStringKeysSetting>("Game");
        darkGame->States() = {{"ShowSnow", true}};
        dark->Settings = {darkGame};
        auto catalog = std::make_shared<ThemesCatalog>();
        catalog->DefaultThemeIndex = 0;
        catalog->Themes = {light, dark};
        return catalog;
    }

    static std::shared_ptr<ThemeManager> Start(std::shared_ptr<ThemesCatalog> catalog = Catalog(),
                                               core::IDataProvider* migration = nullptr) {
        auto manager = std::make_shared<ThemeManager>();
        manager->Init(std::move(catalog), migration);
        return manager;
    }

    std::shared_ptr<CapturedAnalytics> analytics;

private:
    std::filesystem::path profile_;
    std::filesystem::path previousProfile_;
};

}  // namespace themes::testing
