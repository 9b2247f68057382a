/*
 * Opens the splash window on a headless engine and checks when its action runs, what happens if
 * the window goes early, and how it looks. A test first calls MakeRoot, which registers the
 * templates and builds the UI root, then opens the window and moves engine time forward by hand.
 * Recording turns each run of the action into an entry with its delay and the manager's state, so
 * the order of events can be checked afterwards. The last test draws the splash in four setups and
 * compares sampled pixels with the theme's colours.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "engine/render/DrawTarget.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "game/UI/Windows/SplashWindow/SplashWindow.hpp"
#include "game/UI/Windows/SplashWindow/SplashWindowTemplates.hpp"
#include "game/tests/KitFixture.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "modules/core/Screen/IDeviceTypeProvider.hpp"
#include "modules/localization/LocalizationController/LocalizationListener.hpp"
#include "modules/ui/Implementation/UiRoot.hpp"

namespace gametest {
namespace {

using game::SplashWindowController;

class FixedDevice : public core::IDeviceTypeProvider {
public:
    explicit FixedDevice(bool tablet) : tablet_(tablet) {}
    bool IsTablet() override { return tablet_; }

private:
    bool tablet_;
};

// The splash opened as the bootstrap opens it: through a windows manager whose localization is the
// game's own listener.
class SplashWindowTest : public KitTest {
protected:
    // The templates go into settings before Create, because the root is built from a pointer to
    // those settings. Calling this again replaces the listener and the root.
    void MakeRoot(bool enableAnimation, bool tablet = false) {
        game::SplashWindowTemplates::Register(settings, enableAnimation);
        listener = std::make_shared<localization::LocalizationListener>(localization.get());
        root = ui::UiRoot::Create(
            {.device = std::make_shared<FixedDevice>(tablet), .localization = listener, .settings = {&settings}});
    }
    SplashWindowController* OpenWith(ui::Action action) {
        return dynamic_cast<SplashWindowController*>(
            root.Manager()->Open<SplashWindowController, ui::Action>(std::move(action), false));
    }
    // The action's call: when (since the open) and whether the manager had finished its own step.
    struct Call {
        float at;
        bool managerDone;
    };
    // The returned action refers to the caller's vector and to this fixture, so both must outlive
    // it. Set openedAt before opening, since the action can run inside Open.
    ui::Action Recording(std::vector<Call>& calls) {
        return [this, &calls] {
            // The controller is looked up at call time, because without the animation the action
            // runs before OpenWith has returned a pointer. A missing controller counts as the
            // manager not being done.
            auto* controller = root.Manager()->GetController<SplashWindowController>();
            calls.push_back({engine::Time::time() - openedAt, controller && controller->IsSubscribed()});
        };
    }
    game::SplashWindowView* View() {
        auto* controller = root.Manager()->GetController<SplashWindowController>();
        auto* view = controller ? controller->GetView() : nullptr;
        return view ? view->GetComponent<game::SplashWindowView>() : nullptr;
    }

    // Members are destroyed in reverse order, so the root goes before the listener and the
    // settings it was built from.
    ui::UiSceneSettings settings;
    std::shared_ptr<localization::LocalizationListener> listener;
    ui::UiRoot root;
    float openedAt = 0;
};

TEST_F(SplashWindowTest, TheActionRunsWhenTheIconHasComeAndGoneAfterTheManagersStep) {
    MakeRoot(true);
    Step();
    std::vector<Call> calls;
    openedAt = engine::Time::time();
    auto* controller = OpenWith(Recording(calls));
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->ScreenId(), "splash_window");
    EXPECT_EQ(root.Manager()->GetTop(), controller);
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->IsAnimating());
    // 1.1 s stops just short of the expected 1.2 s; the further 0.2 s below makes 1.3 s and takes
    // the clock past it.
    Advance(1.1f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(controller->IsSubscribed()) << "the manager's step ends with the show";
    Advance(0.2f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].at, 1.2f, 0.02f);
    EXPECT_TRUE(calls[0].managerDone);
    EXPECT_NEAR(View()->_iconParent->alpha(), 0, 1e-3f) << "the icon has faded out";
    // Another second shows that the action is not repeated.
    Advance(1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SplashWindowTest, WithoutTheAnimationTheActionRunsAtOnce) {
    MakeRoot(false);
    std::vector<Call> calls;
    openedAt = engine::Time::time();
    OpenWith(Recording(calls));
    ASSERT_EQ(calls.size(), 1u);
    // Exact equality holds because the action runs inside Open, with no time step between the two
    // clock readings.
    EXPECT_EQ(calls[0].at, 0);
    EXPECT_TRUE(calls[0].managerDone);
    EXPECT_NEAR(View()->_iconParent->alpha(), 1, 1e-3f) << "the template shows the icon";
}

TEST_F(SplashWindowTest, AViewThatGoesBeforeTheEndRunsNothing) {
    for (bool unloadManager : {false, true}) {
        SCOPED_TRACE(unloadManager ? "manager unloaded" : "view destroyed");
        MakeRoot(true);
        int runs = 0;
        OpenWith([&] { ++runs; });
        // 0.5 s is well before the 1.2 s at which the action would run, and the 1.5 s that follow
        // reach 2.0 s, so a surviving timer would show up in runs.
        Advance(0.5f);
        if (unloadManager) root.Manager()->Unload();
        else engine::Destroy(View()->gameObject());
        EXPECT_NO_THROW(Advance(1.5f));
        EXPECT_EQ(runs, 0);
        // The second pass needs a fresh engine and empty settings, as MakeRoot registers the
        // templates again.
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        settings = ui::UiSceneSettings();
    }
}

TEST_F(SplashWindowTest, OpenedWithoutAnActionItShowsAndRunsNothing) {
    MakeRoot(true);
    auto* controller = dynamic_cast<SplashWindowController*>(root.Manager()->Open<SplashWindowController>(false));
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsShown());
    EXPECT_NO_THROW(Advance(1.5f));
    // With no action to run, the manager must still finish its step once the show is over.
    EXPECT_TRUE(controller->IsSubscribed());
    // A null action is a separate case from the overload that takes none.
    EXPECT_NO_THROW(OpenWith(nullptr));
    EXPECT_NO_THROW(Advance(1.5f));
}

// Reads from the offscreen target, so offscreen rendering must be on and a frame drawn. Fractions
// are cut off: x = 540.7 reads column 540.
engine::Color Pixel(const engine::HeadlessBackend& backend, engine::Vector2 at) {
    return backend.offscreenTarget()->ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y));
}

// Sum of the red, green and blue differences, with alpha left out. Differences of 0.02, 0.03 and
// 0.04 give 0.09, which passes the 0.1 limit below but not the 0.06 one.
float Distance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The splash as the player sees it, with the icon fully in, in both themes on a phone and a tablet.
TEST_F(SplashWindowTest, WritesPicturesOfTheSplashOnAPhoneAndATablet) {
    struct Case {
        int width, height;
        bool tablet;
        int theme;
        const char* file;
    };
    for (const Case& c : {Case{1080, 1920, false, 0, "splash-1080x1920-light.png"},
                          Case{1080, 1920, false, 1, "splash-1080x1920-dark.png"},
                          Case{1536, 2048, true, 0, "splash-1536x2048-light.png"},
                          Case{1536, 2048, true, 1, "splash-1536x2048-dark.png"}}) {
        SCOPED_TRACE(c.file);
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        settings = ui::UiSceneSettings();
        engine::Screen::SetResolution(c.width, c.height);
        themeManager->SetTheme(c.theme);
        engine::HeadlessBackend backend;
        MakeRoot(true, c.tablet);
        OpenWith(nullptr);
        Step(44);  // 0.75 s with the drawn frame: in, and resting
        // Offscreen drawing is turned on just before the frame that gets saved. That step is the
        // 45th, and 45 / 60 gives the 0.75 s.
        backend.EnableOffscreenRendering();
        backend.Step();
        const auto path = OutputPath(c.file);
        // An old picture is removed first, so a file found at this path comes from this run.
        std::filesystem::remove(path);
        const auto saved = backend.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;

        const engine::GameObject* tile = engine::UiTestDriver::Find("Tile");
        ASSERT_NE(tile, nullptr);
        const engine::Rect r = ScreenRectOf(tile);
        EXPECT_NEAR(r.x + r.width / 2, static_cast<float>(c.width) / 2, 1) << "the icon is centred";
        // For a width of 1080 the tile must measure between 216 and 432 pixels, for 1536 between
        // 307.2 and 614.4.
        EXPECT_GT(r.width, static_cast<float>(c.width) * 0.2f);
        EXPECT_LT(r.width, static_cast<float>(c.width) * 0.4f);
        engine::Color accent, top;
        ASSERT_TRUE(themes::ThemeManager::GetColorStatic(std::string("MainColor"), accent));
        ASSERT_TRUE(themes::ThemeManager::GetColorStatic(std::string("game_main_background_top"), top));
        // Between the grid's right column and the tile's edge the tile shows its accent colour.
        EXPECT_LT(Distance(Pixel(backend, {r.x + r.width * 0.94f, r.y + r.height / 2}), accent), 0.1f);
        // y counts up from the bottom: at height 1920 the sample is taken at 1916, 4 pixels under
        // the top edge, where the background's top colour is expected.
        EXPECT_LT(Distance(Pixel(backend, {static_cast<float>(c.width) / 2, static_cast<float>(c.height) - 4}), top),
                  0.06f);
        EXPECT_EQ(TextThatDoesNotFit(root.Object()), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace gametest
