#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.hpp"
#include "game/tests/MenuWindowFixture.hpp"
#include "game/tests/ScreenChecks.hpp"
#include "modules/localization/Components/LocalizedLabelComponents.hpp"

namespace gametest {
namespace {

void EachObject(engine::GameObject* root, const std::function<void(engine::GameObject*)>& visit) {
    visit(root);
    for (engine::GameObject* child : root->children()) EachObject(child, visit);
}

class MenuWindowScreenTest : public MenuWindowTest {
protected:
    // Settings with an unread message, or about over it.
    engine::GameObject* Open(bool about) {
        desk->count = 3;
        if (!ui.Manager()->IsOpened<game::SettingsWindowController>() && !OpenSettings()) return nullptr;
        if (about && !Tap(Support()->_aboutGameButtonItem)) return nullptr;
        Settle();
        return Top() ? Top()->GetView() : nullptr;
    }
};

// Every text the two windows can show, hidden rows included, has an English text.
TEST_F(MenuWindowScreenTest, EveryKeyTheWindowsShowHasAnEnglishText) {
    MakeRoot(false);
    std::vector<std::string> keys;
    ASSERT_NE(Open(false), nullptr);
    engine::GameObject* settingsView = Top()->GetView();
    // Shown once the about window has come and gone: every label has had its start.
    ASSERT_NE(Open(true), nullptr);
    engine::GameObject* aboutView = Top()->GetView();
    driver.Back();
    Settle();
    for (engine::GameObject* view : {settingsView, aboutView}) {
        EachObject(view, [&](engine::GameObject* object) {
            if (auto* text = object->GetComponent<localization::LocalizedLabelTextFieldV2>()) {
                keys.push_back(text->Key());
                auto* label = object->GetComponent<engine::Label>();
                if (object->activeInHierarchy()) {
                    EXPECT_EQ(label->text(), english.count(text->Key()) ? english.at(text->Key()) : "<none>")
                        << text->Key();
                }
            }
        });
    }
    EXPECT_GT(keys.size(), 20u);
    for (const std::string& key : keys) EXPECT_TRUE(english.count(key)) << key << " has no English text";
}

// The two windows as the player sees them, in both themes on a phone and a tablet; on the small
// phone nothing may overlap or be cut.
TEST_F(MenuWindowScreenTest, WritesPicturesOfSettingsAndAboutAndNothingOverlapsOrIsCut) {
    struct Case {
        int width, height;
        bool tablet;
        int theme;
        bool about;
        const char* file;  // none: checked only
    };
    const Case cases[] = {
        {1080, 1920, false, 0, false, "settings-1080x1920-light.png"},
        {1080, 1920, false, 1, false, "settings-1080x1920-dark.png"},
        {1536, 2048, true, 0, false, "settings-1536x2048-light.png"},
        {1536, 2048, true, 1, false, "settings-1536x2048-dark.png"},
        {1080, 1920, false, 0, true, "about-1080x1920-light.png"},
        {1080, 1920, false, 1, true, "about-1080x1920-dark.png"},
        {1536, 2048, true, 0, true, "about-1536x2048-light.png"},
        {1536, 2048, true, 1, true, "about-1536x2048-dark.png"},
        {720, 1280, false, 0, false, nullptr},
        {720, 1280, false, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.about ? " about" : " settings"));
        // Each picture from a fresh start.
        TearDown();
        SetUp();
        engine::Screen::SetResolution(c.width, c.height);
        themeManager->SetTheme(c.theme);
        engine::HeadlessBackend backend;
        MakeRoot(c.tablet);
        engine::GameObject* view = Open(c.about);
        ASSERT_NE(view, nullptr);
        Step(2);
        const engine::Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
        EXPECT_EQ(ScreenProblems(view, screen), std::vector<std::string>{});
        // Every shown row lies on the screen, so nothing needs scrolling to be reached.
        EachActive(view, [&](engine::GameObject* object) {
            if (!object->GetComponent<game::SettingsMenuItem>()) return;
            const engine::Rect r = ScreenRectOf(object);
            EXPECT_GE(r.y, screen.y - 0.5f) << PathOf(object);
            EXPECT_LE(r.yMax(), screen.yMax() + 0.5f) << PathOf(object);
        });
        if (!c.file) continue;
        backend.EnableOffscreenRendering();
        backend.Step();
        const auto path = OutputPath(c.file);
        std::filesystem::remove(path);
        const auto saved = backend.SaveScreenshot(path);
        ASSERT_TRUE(saved) << saved.error().message;
    }
}

}  // namespace
}  // namespace gametest
