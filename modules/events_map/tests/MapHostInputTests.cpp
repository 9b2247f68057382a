/*
 * Tests how the map screen answers touch, how its background follows the map type, how a button
 * manages its lists of graphics, and how the screen settings are read. The first two tests use the
 * MapHost fixture, which supplies the map and its scroll view, and move time forward through a
 * driver or single frames. The other two stand alone. Several checks read underscore members
 * directly, so renaming those members affects the tests as well.
 */
#include <gtest/gtest.h>

#include "engine/testing/UiTestDriver.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "modules/events_map/tests/MapTestHost.hpp"
#include "modules/uielements/UI/Gradients/UIGradient.hpp"

namespace events_map::testing {
namespace {

// Adds nothing to MapHost; the name puts these tests in a suite of their own.
class MapHostInput : public MapHost {};

// The host as a player drives it: a finger drags the map and taps the current level.
TEST_F(MapHostInput, ADragScrollsTheMapAndATapOnTheCurrentLevelAsksToPlayIt) {
    Open();
    // Three runs of ten levels, with level 3 of run 1 as the current one. The ten levels of run 0
    // come before it, so its overall number is 10 + 3 = 13, as the tap below reports.
    Show({10, 10, 10}, 1, 3);
    std::vector<std::uint32_t> taps;
    map->Subscribe([&](std::uint32_t g, std::uint32_t s, std::uint32_t l, engine::RectTransform*) {
        // Each tap appends three numbers, so a size of 3 at the end of the test means that exactly
        // one tap got through.
        taps.insert(taps.end(), {g, s, l});
    });
    engine::UiTestDriver driver(0.01f);
    driver.Step(2);
    // A position above 0 after the drag proves scrolling only if the map starts at 0, so the test
    // stops here otherwise.
    ASSERT_EQ(scroll()->verticalNormalizedPosition(), 0);
    // A finger moving down the screen (pixels from the bottom) pulls the map's higher parts in.
    driver.DragScreen({540, 1500}, {540, 600}, 12);
    // Gives the map time to coast after the release before its position is read.
    driver.Step(30);
    const float after = controller()->NormalizedScrollPosition();
    EXPECT_GT(after, 0);
    EXPECT_NEAR(after, scroll()->verticalNormalizedPosition(), 1e-4f);
    // At least the finger's 300 units, and the map coasts on after the release.
    EXPECT_GE(after * Range(), 290);
    // The shown set followed the finger.
    for (auto* view : controller()->ShownLevels()) EXPECT_GE(view->Data()->Position.y, after * Range() - 260);

    // The drag has moved the map, so level 13 is brought back into view before its view object is
    // looked up and clicked.
    map->GoToLevel(13, 1, false);
    driver.Step(2);
    MapLevelPooledVc* current = LevelView(13);
    ASSERT_NE(current, nullptr);
    ASSERT_TRUE(driver.Click(current->gameObject()));
    EXPECT_EQ(taps, (std::vector<std::uint32_t>{13, 1, 3}));
    // A locked level takes no tap.
    MapLevelPooledVc* locked = LevelView(14);
    // Without this check a missing view would let the unchanged tap count pass for the wrong
    // reason.
    ASSERT_NE(locked, nullptr);
    (void)driver.Click(locked->gameObject());
    EXPECT_EQ(taps.size(), 3u);
}

TEST_F(MapHostInput, TheBackgroundFollowsTheMapType) {
    Open();
    auto* background = map->_background.Get();
    // Expected state for each map type. Image and gradient are never on together, and the back
    // color is white only where the gradient is shown.
    struct Row {
        MapType type;
        bool image, gradient;
        engine::Color back;
    } rows[] = {
        {MapType::WithBackObjects, false, true, engine::Color::White()},
        {MapType::WithBackImage, true, false, engine::Color::Rgba(0x10, 0x20, 0x30)},
        {MapType::WithBackApplications, false, false, engine::Color::Rgba(0x10, 0x20, 0x30)},
    };
    engine::Resources::RegisterTemplate("test.map_back_application", [] {
        auto* object = engine::GameObject::Create("Application");
        // Deliberately not zero, so the size of {0, 0} found at the end cannot simply be the
        // template's own.
        object->AddComponent<engine::RectTransform>()->SetSizeDelta({50, 50});
        return object;
    });
    // The same background is set up again for each row, so the rows also check that the earlier
    // look is cleared: the second must switch off the gradient that the first switched on.
    for (const Row& row : rows) {
        // The fields are filled in alike for each row, which leaves the map type as the only thing
        // that can change the outcome.
        MapEventVisualSettingsAsset visual;
        visual.MapType = row.type;
        visual.SingleBackColor = engine::Color::Rgba(0x10, 0x20, 0x30);
        visual.SingleBack = MapCommonTemplates::Sprite("map_back");
        visual.SingleBackAspect = 0.5f;
        visual.SingleBackApplication = "test.map_back_application";
        visual.GradientTop = engine::Color::Black();
        background->Setup(visual);
        EXPECT_EQ(background->_backImage->gameObject()->activeSelf(), row.image);
        EXPECT_EQ(background->_gradient->enabled(), row.gradient);
        EXPECT_EQ(background->_backColor->color(), row.back);
        if (row.type == MapType::WithBackImage) {
            EXPECT_EQ(background->_backImage->sprite(), visual.SingleBack);
            EXPECT_FLOAT_EQ(background->_backImageRatioFitter->aspectRatio(), 0.5f);
        }
        if (row.type == MapType::WithBackObjects) {
            EXPECT_EQ(background->_gradient->m_color1, engine::Color::Black());
        }
    }
    // The background template fills its parent.
    engine::Engine::Frame(0.01f);
    // Relies on WithBackApplications being the last row, since that setup puts the application
    // under its parent. Reordering the rows would break this lookup.
    auto* app = background->_applicationsParent->gameObject()->FindChild("Application");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(engine::RectTransform::Of(app->transform())->sizeDelta(), (engine::Vector2{0, 0}));
}

TEST(MapMultiGraphicButtonTest, AddedGraphicsJoinTheTemplatesOnes) {
    // There is no fixture here, so the test resets the engine itself, at the start and again at
    // the end, to keep its objects away from other tests.
    engine::Engine::Reset();
    auto* object = engine::GameObject::Create("Button");
    object->AddComponent<engine::RectTransform>();
    auto* button = object->AddComponent<MapMultiGraphicButton>();
    auto* a = engine::GameObject::Create("A", object)->AddComponent<engine::Image>();
    auto* b = engine::GameObject::Create("B", object)->AddComponent<engine::Image>();
    auto* c = engine::GameObject::Create("C", object)->AddComponent<engine::Image>();
    using List = std::vector<engine::Ref<engine::Graphic>>;
    // An empty list must change nothing, both now and once graphics are present.
    button->AddGraphics({});
    EXPECT_TRUE(button->_graphics.empty());
    button->AddGraphics({a});
    EXPECT_EQ(button->_graphics, (List{a}));
    button->AddGraphics({b, c});
    // The order counts in this comparison: new graphics go behind those already there.
    EXPECT_EQ(button->_graphics, (List{a, b, c}));
    button->AddGraphics({});
    EXPECT_EQ(button->_graphics.size(), 3u);
    // c is now in both lists. The fade to alpha 0 below must still leave it at 1, so the inverse
    // list has to win over the normal one.
    button->AddInverseGraphics({c});
    EXPECT_EQ(button->_flippedAlphaGraphics, (List{c}));
    // The added graphics fade with the button, the inverse ones the other way.
    button->CrossFadeColor({1, 1, 1, 0}, 0, true, true);
    EXPECT_EQ(b->crossFadeColor().a, 0);
    EXPECT_EQ(c->crossFadeColor().a, 1);
    engine::Engine::Reset();
}

TEST(MapScreenSettings, TheScreenAssetCarriesTheScrollSettings) {
    const auto sprites = MapCommonTemplates::Sprites();
    auto read = MapSettingsReader::ReadScreenSettings(
        nlohmann::json{{"ScrollSettings", MapCommonTemplates::DefaultScrollSettingsJson()}}, sprites);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->BuilderSettings.FinishNodes.size(), 2u);
    EXPECT_EQ(read->BuilderSettings.LevelTemplate, MapCommonTemplates::Level);
    auto bad = MapCommonTemplates::DefaultScrollSettingsJson();
    // Only this field is spoiled in otherwise good defaults, so the refusal must come from it.
    // 1e300 is valid JSON and fits a double, but lies far beyond the range of a float, about
    // 3.4e38.
    bad["BuilderSettings"]["PathMinIndent"] = 1e300;
    auto refused = MapSettingsReader::ReadScreenSettings(nlohmann::json{{"ScrollSettings", bad}}, sprites);
    ASSERT_FALSE(refused);
    // The message has to give the whole path from the top of the JSON, not just the name of the
    // last key.
    EXPECT_EQ(refused.error().message, "ScrollSettings.BuilderSettings.PathMinIndent is not a number");
    // An object without ScrollSettings and a value that is not an object are both refused, not
    // filled in with defaults.
    EXPECT_FALSE(MapSettingsReader::ReadScreenSettings(nlohmann::json::object(), sprites));
    EXPECT_FALSE(MapSettingsReader::ReadScreenSettings("map", sprites));
}

}  // namespace
}  // namespace events_map::testing
