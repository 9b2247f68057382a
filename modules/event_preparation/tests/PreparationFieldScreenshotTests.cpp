/*
 * Renders the preparation field together with its level strip into an offscreen target, saves the
 * result as a PNG and samples one pixel of it. The four cases pair a phone and a tablet screen
 * with the light and the dark theme. Each pass resets the fixture, registers the theme, fills the
 * field with the demo items and one lighting, builds the strip below it and runs frames before the
 * picture is read. The theme has to be registered and initialized before the strip is built, since
 * the strip takes its colours from there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/DrawTarget.hpp"
#include "engine/render/RenderSystem.hpp"
#include "modules/event_preparation/tests/PreparationUiFixture.hpp"
#include "modules/event_preparation/ui/EventPreparationDemoArt.hpp"
#include "modules/event_preparation/ui/EventPreparationUiTemplates.hpp"
#include "modules/events_core/Core/_SubControllers/Themes/IEventThemesProvider.hpp"

namespace event_preparation::uitest {
namespace {

using engine::Color;

// The strip's colours in the light and the dark theme of the demo event.
class StripTheme final : public events_core::IEventThemesProvider {
public:
    explicit StripTheme(bool dark) : dark_(dark) {}
    void SetTheme(const std::string&) override {}
    // An unknown key returns false and leaves color as the caller had it.
    bool GetColor(const std::string& key, themes::Color& color) override {
        if (key == "um_event_preparation_level_completed")
            color = dark_ ? Color::Rgba(70, 140, 90) : Color::Rgba(94, 170, 92);
        else if (key == "um_event_preparation_level_current")
            color = dark_ ? Color::Rgba(246, 201, 122) : Color::Rgba(255, 214, 102);
        else if (key == "um_event_preparation_level_locked")
            color = dark_ ? Color::Rgba(90, 84, 110) : Color::Rgba(160, 160, 172);
        else if (key == "um_event_preparation_level_ring")
            color = dark_ ? Color::Rgba(255, 150, 90) : Color::Rgba(230, 90, 50);
        else if (key == "um_event_preparation_title")
            color = dark_ ? Color::Rgba(246, 201, 122) : Color::Rgba(122, 46, 18);
        else return false;
        return true;
    }
    // The theme offers colours and nothing else: false tells the caller that there is no themed
    // sprite or state, and the output arguments stay untouched.
    bool GetSprite(const std::string&, themes::SpritePtr&) override { return false; }
    bool GetSpriteExtended(const std::string&, themes::SpritePtr&, float&) override { return false; }
    bool GetState(const std::string&, bool&) override { return false; }

private:
    bool dark_;
};

class PreparationFieldPictures : public PreparationUiTest {};

TEST_F(PreparationFieldPictures, TheFieldWithItemsALightingAndTheStripOnPhoneAndTablet) {
    struct Case {
        int width, height;
        bool tablet, dark;
    };
    for (const Case c : {Case{1080, 1920, false, false}, Case{1080, 1920, false, true}, Case{1536, 2048, true, false},
                         Case{1536, 2048, true, true}}) {
        const std::string name = "preparation-field-" + std::to_string(c.width) + "x" + std::to_string(c.height) +
                                 (c.dark ? "-dark" : "-light") + ".png";
        SCOPED_TRACE(name);
        const engine::Vector2 screen{static_cast<float>(c.width), static_cast<float>(c.height)};
        // Starts every case from a fresh screen of its own size, with a canvas of the same size,
        // so one canvas unit is one pixel of the saved picture.
        Reset(c.width, c.height, c.tablet, screen);
        backend_->EnableOffscreenRendering();
        engine::RenderSystem::SetClearColor(c.dark ? Color::Rgba(38, 28, 46) : Color::Rgba(251, 239, 213));
        auto themes = std::make_shared<events_core::SubControllerThemes>();
        // The 7 is the event id that the strip is configured with below; the two have to agree for
        // the strip to find these colours.
        themes->AddThemesProvider(101, 7, std::make_shared<StripTheme>(c.dark));
        // The strip's items find the event's themes as the framework's current ones.
        themes->Initialize();

        const float stripHeight = 320;
        // The field takes what the strip leaves: 1920 - 320 = 1600 units on the phone and 2048 -
        // 320 = 1728 on the tablet, moved up by the strip's height.
        engine::RectTransform* area = Box("FieldArea", {screen.x, screen.y - stripHeight});
        area->SetAnchoredPosition({0, stripHeight});
        EventPreparationFieldView view = EventPreparationUiTemplates::BuildField(area->gameObject());
        view.Field->Init(EventPreparationDemoArt::Background(),
                         c.tablet ? EventPreparationDemoArt::LeftSide() : nullptr,
                         c.tablet ? EventPreparationDemoArt::RightSide() : nullptr,
                         {EventPreparationDemoArt::kLandscapeWidth, EventPreparationDemoArt::kLandscapeHeight});
        std::vector<EventPreparationItemSettings> items;
        // Starts as a present but empty list. A default ItemIds holds no list at all, and the
        // push_back calls below need one.
        ItemIds ids = std::vector<std::optional<std::string>>{};
        for (const auto& item : EventPreparationDemoArt::Items()) {
            items.push_back(item.Settings);
            ids->push_back(*item.Settings._id);
        }
        // Lightings are switched on through the same id list as items. This id makes no item, so
        // the item count below still equals the number of settings.
        ids->push_back(std::string("dusk"));
        view.Items->Configure(items, EventPreparationDemoArt::Lightings(), {}, ids, nullptr);
        ASSERT_EQ(view.Items->Items().size(), items.size());
        ASSERT_NE(view.Items->CurrentLighting(), nullptr);

        auto* panel = EventPreparationUiTemplates::BuildLevelsPanel(
            Box("StripArea", {screen.x, stripHeight})->gameObject(), stripHeight - 20);
        EventPreparationLevelsData groups;
        for (int i = 0; i < 6; ++i) {
            using S = EventPreparationLevelState;
            // Groups 0 and 1 are full, group 2 is the current one at 2 of 3, and groups 3 to 5 are
            // locked and empty, so one picture shows all three states.
            const S state = i < 2 ? S::Completed : i == 2 ? S::Current : S::Locked;
            groups.push_back(std::make_shared<const EventPreparationLevelData>(i, state, i == 2 ? 2 : 0, 3,
                                                                               i == 2 ? "2/3" : "",
                                                                               i < 2    ? 1.0f
                                                                               : i == 2 ? 2.0f / 3
                                                                                        : 0.0f));
        }
        panel->Configure(7, groups, true, {}, true);
        Step();
        // Index 2 is the current group. The frames before and after let the layout settle before
        // the scroll and again before the strip is configured anew.
        panel->ForceScrollToIndex(2);
        Step();
        panel->Configure(7, groups, true, {}, false);
        Step();
        Step();

        // The name holds the size and the theme, so the four cases write four files and none
        // overwrites another.
        const std::filesystem::path path = std::filesystem::path(DUEL_TEST_OUTPUT_DIR) / name;
        auto saved = backend_->offscreenTarget()->SavePng(path);
        ASSERT_TRUE(saved) << saved.error().message;
        EXPECT_TRUE(std::filesystem::exists(path));
        // The lit background is darker and bluer than the picture itself.
        const Color sky = backend_->offscreenTarget()->ReadPixel(c.width / 2, c.height - 200);
        // In the light cases the clear colour has more red than blue, 251 against 213, so a
        // picture with nothing drawn at this spot would fail here.
        EXPECT_GT(sky.b, sky.r);
    }
}

}  // namespace
}  // namespace event_preparation::uitest
