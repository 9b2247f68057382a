#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/render/DrawTarget.hpp"
#include "modules/events_map/tests/MapTestHost.hpp"

namespace events_map::testing {
namespace {

class MapPictures : public MapHost {};

// Three stages: the first done but for its current level (with a medal already won below it),
// the first bridge unlocking, the second locked.
TEST_F(MapPictures, TheTestMapOnPhonesAndTabletsUprightAndOnTheirSideInBothThemes) {
    struct Shot {
        int width, height;
        bool tablet;
        int theme;
        const char* name;
    } shots[] = {
        {1080, 1920, false, 0, "map_phone_portrait_light"},  {1080, 1920, false, 1, "map_phone_portrait_dark"},
        {1920, 1080, false, 0, "map_phone_landscape_light"}, {1920, 1080, false, 1, "map_phone_landscape_dark"},
        {1536, 2048, true, 0, "map_tablet_portrait_light"},  {1536, 2048, true, 1, "map_tablet_portrait_dark"},
        {2048, 1536, true, 0, "map_tablet_landscape_light"}, {2048, 1536, true, 1, "map_tablet_landscape_dark"},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        TearDown();
        SetUp();
        themeManager->SetTheme(shot.theme);
        engine::HeadlessBackend backend;
        Open(shot.width, shot.height, shot.tablet);
        Show({3, 1, 3}, 0, 2, 0.4f, {1, 5});
        // The current level at the bottom edge, both bridges above it.
        ScrollTo(370);
        // The first bridge's lock opens while the second stays shut.
        BridgeView(0)->SetState(true, true);
        BridgeView(0)->_cloudsController->SetUnlocked(false);
        Advance(0.7f);
        backend.EnableOffscreenRendering();
        backend.Step(0.01f);
        ASSERT_NE(LevelView(2), nullptr);
        ASSERT_NE(BridgeView(1), nullptr);
        EXPECT_EQ(BridgeView(0)->_lockerController->State(), LockerState::Animation);
        EXPECT_EQ(BridgeView(1)->_lockerController->State(), LockerState::Locked);
        const auto path = std::filesystem::path(EVENTS_MAP_TEST_OUTPUT) / (std::string(shot.name) + ".png");
        auto saved = backend.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;
        EXPECT_GT(std::filesystem::file_size(path), 10000u);
    }
}

}  // namespace
}  // namespace events_map::testing
