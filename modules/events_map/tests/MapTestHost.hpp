/*
 * Test fixture that boots the engine headlessly and puts a themed map view on a scaled canvas.
 * SetUp wipes the engine's global state and loads the theme catalog; a test then calls Open to
 * build the canvas and map view, and Show to fill the map. ScrollTo, Advance and the view lookups
 * work on the result, so they need both calls first. Screen size, device type and theme are
 * process-wide, which is why the same cleanup runs before and after a test.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/IDeviceTypeDetector.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/events_map/MapCommon/MapCommonTemplates.hpp"
#include "modules/events_map/MapCommon/MapScrollPooled.hpp"
#include "modules/themes/ThemeManager.hpp"
#include "modules/themes/ThemesCatalogLoader.hpp"

namespace events_map::testing {

class MapHostDeviceType final : public core::IDeviceTypeDetector {
public:
    // The answer is fixed at construction and the float argument is ignored, so a test can pair
    // any resolution with either device type.
    explicit MapHostDeviceType(bool tablet) : tablet_(tablet) {}
    core::TypeOfMobileDevice GetDeviceType(float) override {
        return tablet_ ? core::TypeOfMobileDevice::Tablet : core::TypeOfMobileDevice::Phone;
    }

private:
    bool tablet_;
};

// The test host window: a headless screen with the shipped themes, a canvas 640 points high
// (360 across on a phone held upright) and the map view over all of it, showing a map from the
// shipped-content settings.
class MapHost : public ::testing::Test {
protected:
    void SetUp() override {
        Clean();
        // Static, so the path is built once and shared by the process's tests; the process id
        // keeps test binaries running at the same time out of each other's profile.
        static const std::filesystem::path profile =
            std::filesystem::temp_directory_path() / ("events-map-host-" + std::to_string(::getpid()));
        engine::Application::SetProfileDirectory(profile);
        engine::Engine::SetRunning(true);
        auto catalog = themes::ThemesCatalogLoader::Load("themes/catalog.json");
        // A fatal failure here leaves SetUp with themeManager still null; gtest then skips the
        // test body but still runs TearDown, which copes with the null pointer.
        ASSERT_TRUE(catalog) << catalog.error().message;
        themeManager = std::make_shared<themes::ThemeManager>();
        themeManager->Init(*catalog);
        themeManager->SetTheme(0);
    }
    void TearDown() override {
        // Cleaning comes first, so the static theme state and its listeners are cleared while the
        // manager is still alive.
        Clean();
        themeManager.reset();
    }
    // Also runs at the start of SetUp, so a test doesn't inherit a time scale, device detector or
    // theme listener left by another fixture in the same process.
    static void Clean() {
        engine::Time::SetTimeScale(1);
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        core::ScreenUtils::ResetForTests();
        themes::ThemeManager::ResetStatic();
        themes::ThemeManager::OnThemeChanged().Clear();
    }

    static std::shared_ptr<const MapScrollContentPooledSettings> ShippedSettings() {
        auto read = MapSettingsReader::ReadScrollSettings(MapCommonTemplates::DefaultScrollSettingsJson(),
                                                          MapCommonTemplates::Sprites());
        // A non-fatal check, because gtest's ASSERT macros need a function returning void. On a
        // failed read the test is marked failed and goes on with default settings.
        EXPECT_TRUE(read) << read.error().message;
        return std::make_shared<const MapScrollContentPooledSettings>(read ? std::move(*read)
                                                                           : MapScrollContentPooledSettings{});
    }

    void Screen(int width, int height, bool tablet) {
        engine::Screen::SetResolution(width, height);
        core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<MapHostDeviceType>(tablet));
    }

    // Opens the host on a screen of that size.
    void Open(int width = 1080, int height = 1920, bool tablet = false, float referenceHeight = 640) {
        Screen(width, height, tablet);
        // A second Open in one test reuses the event system but creates another canvas and map,
        // and the fixture's pointers move to the new ones.
        if (!engine::GameObject::Find("EventSystem"))
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({360, referenceHeight});
        // Matching on height alone makes the scale the screen height over the reference height:
        // 1920 / 640 = 3, so a 1080 pixel width becomes 360 points.
        scaler->SetMatchWidthOrHeight(1);
        canvas->AddComponent<engine::GraphicRaycaster>();
        // The canvas goes through one frame with its scaler set before the map view is created
        // under it.
        engine::Engine::Frame(0.01f);
        map = MapCommonTemplates::CreateMapView(canvas);
        engine::Engine::Frame(0.01f);
    }

    void Show(std::vector<std::uint32_t> stages, std::uint32_t stage, std::uint32_t level, float progress = 0,
              std::vector<std::uint32_t> medals = {}, bool completed = false) {
        settings = ShippedSettings();
        map->Show(settings, completed, std::move(medals), std::move(stages), stage, level, MapLevelStateType::Current,
                  progress);
        engine::Engine::Frame(0.01f);
    }

    // Frames of 10 ms.
    static void Advance(float seconds) {
        // Adding a half rounds to the nearest frame, so a quotient such as 29.999 still gives 30
        // frames. Less than half a frame, such as 0.004 s, runs none.
        const int frames = static_cast<int>(seconds / 0.01f + 0.5f);
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(0.01f);
    }

    // `map` is null until Open, so this and the accessors below can't be used earlier.
    MapScrollControllerPooled* controller() const { return map->_scrollController.Get(); }
    engine::ScrollRect* scroll() const { return map->_scrollRect.Get(); }
    const MapBuilderPooledDataOutput& data() const { return *map->Data(); }
    // The distance the content can travel: content 2000 high in a 640 viewport gives 1360.
    float Range() const { return controller()->ContentHeight() - controller()->ViewportHeight(); }
    // Scrolls so the view's bottom edge stands at content y `p`, as a drag there would.
    void ScrollTo(float p) {
        // With a range of 1360, `p` = 340 becomes 0.25. The content must be taller than the
        // viewport, or this divides by zero. The scroll rect and the controller are each given the
        // same position.
        scroll()->SetVerticalNormalizedPosition(p / Range());
        controller()->ManualSetNormalizedPosition(p / Range());
    }
    // The controller is asked with the level's built data object, not its number, so the number is
    // first looked up in the map's data.
    MapLevelPooledVc* LevelView(std::uint32_t global) const {
        return controller()->TryGetLevelVc(*data().Levels.at(global));
    }
    MapStageBridgePooledVc* BridgeView(std::size_t index) const {
        return controller()->TryGetBridgeVc(*data().StageBridges.at(index));
    }

    std::shared_ptr<themes::ThemeManager> themeManager;
    // Plain pointers that the fixture doesn't delete. They start null in each test because gtest
    // builds a new fixture object for each one.
    engine::GameObject* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    MapScrollContentPooled* map = nullptr;
    std::shared_ptr<const MapScrollContentPooledSettings> settings;
};

}  // namespace events_map::testing
