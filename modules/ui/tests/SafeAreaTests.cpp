/*
 * Checks that edge bars and content rects follow the device's safe area, in pixels and in canvas
 * units, at start and after the screen changes. The fixture fixes a 1080x2340 screen with unequal
 * insets, so mixing up top and bottom would show in the numbers. The bars notice a changed screen
 * by themselves on the next frame, while the content tests announce it through OnRotate. Screen
 * size, parent size and safe area are changed before a frame is stepped, because the fitters work
 * from them together.
 */
#include <gmock/gmock.h>

#include "modules/ui/Utils/SafeArea.hpp"
#include "modules/ui/tests/UiTestSupport.hpp"

namespace ui::testing {
namespace {

// Builds a rect of the given size; a null parent is passed for the outermost element of a test.
engine::RectTransform* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 size) {
    auto* rect = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

class SafeAreaTest : public WindowsFixture {
protected:
    void SetUp() override {
        WindowsFixture::SetUp();
        engine::Screen::SetResolution(1080, 2340);
        // The rect is x, y, width, height, with y counted from the bottom. This leaves 100 below
        // the area and 2340 - 100 - 2100 = 140 above it.
        safeArea->area = {0, 100, 1080, 2100};
    }

    // A full-screen rect of the given size with four bars anchored to its edges.
    SafeAreaBorders* MakeBorders(engine::Vector2 size) {
        full = Element("Full", nullptr, size);
        top = Element("Top", full->gameObject(), {0, 0});
        bottom = Element("Bottom", full->gameObject(), {0, 0});
        left = Element("Left", full->gameObject(), {0, 0});
        right = Element("Right", full->gameObject(), {0, 0});
        auto* borders = full->gameObject()->AddComponent<SafeAreaBorders>();
        borders->SetBars(top, bottom, left, right);
        // Setting the full-screen rect already takes a reading, so the bars are handed over before
        // it.
        borders->SetFullScreen(full);
        return borders;
    }

    engine::RectTransform *full = nullptr, *top = nullptr, *bottom = nullptr, *left = nullptr, *right = nullptr;
};

TEST_F(SafeAreaTest, BordersTakeTheInsetsOfTheSafeAreaBeforeAndAfterATurn) {
    auto* borders = MakeBorders({1080, 2340});
    int applied = 0;
    auto connection = borders->Applied.Connect([&] { ++applied; });
    Step();  // applies at start
    EXPECT_TRUE(borders->IsApplied());
    EXPECT_FLOAT_EQ(top->rect().height, 140);
    EXPECT_FLOAT_EQ(bottom->rect().height, 100);
    EXPECT_FLOAT_EQ(left->rect().width, 0);
    EXPECT_FLOAT_EQ(right->rect().width, 0);
    EXPECT_EQ(applied, 1);
    // A frame with unchanged screen and area must not raise Applied again, so listeners are spared
    // needless layout work.
    Step();
    EXPECT_EQ(applied, 1) << "nothing changed, nothing re-applied";

    // Turned: the notch is on the left now.
    engine::Screen::SetResolution(2340, 1080);
    // Now the insets lie on the sides: 100 on the left and 2340 - 100 - 2100 = 140 on the right,
    // while top and bottom drop to 0. Nobody tells the borders about the turn; the next Step finds
    // it.
    safeArea->area = {100, 0, 2100, 1080};
    Step();
    EXPECT_EQ(applied, 2);
    EXPECT_FLOAT_EQ(left->rect().width, 100);
    EXPECT_FLOAT_EQ(right->rect().width, 140);
    EXPECT_FLOAT_EQ(top->rect().height, 0);
    EXPECT_FLOAT_EQ(bottom->rect().height, 0);
}

TEST_F(SafeAreaTest, BordersScaleTheAreaIntoCanvasUnits) {
    // The rect is 1170 units high for 2340 pixels, a factor of 0.5, so the insets of 140 and 100
    // become 70 and 50.
    MakeBorders({540, 1170});  // half the pixels
    Step();
    EXPECT_FLOAT_EQ(top->rect().height, 70);
    EXPECT_FLOAT_EQ(bottom->rect().height, 50);
}

TEST_F(SafeAreaTest, ASquareReadingIsRetriedTwiceThenAccepted) {
    auto* borders = MakeBorders({1000, 1000});
    // Automatic applying is switched off so that no frame adds a reading of its own. The count is
    // then exact: the first reading came with the rect, the second is refused and the third is
    // accepted.
    borders->SetAutoApply(false);  // setting the full-screen rect took the first reading
    borders->Apply();
    EXPECT_FALSE(borders->IsApplied());
    borders->Apply();
    EXPECT_TRUE(borders->IsApplied());
}

TEST_F(SafeAreaTest, ContentKeepsToTheSafeAreaUnlessToldToIgnoreAnEdge) {
    struct Case {
        bool ignoreTop, ignoreBottom;
        float bottomEdge, height;
    };
    // Ignoring an edge adds its inset to the content: 2100 + 140 = 2240 without the top, 2100 +
    // 100 = 2200 without the bottom, and 2340 without both. Only ignoring the bottom moves the
    // lower edge from 100 to 0.
    for (const Case& c : {Case{false, false, 100, 2100}, Case{true, false, 100, 2240}, Case{false, true, 0, 2200},
                          Case{true, true, 0, 2340}}) {
        SCOPED_TRACE(::testing::Message() << "ignore top " << c.ignoreTop << ", bottom " << c.ignoreBottom);
        auto* parent = Element("Parent", nullptr, {1080, 2340});
        auto* rect = Element("Content", parent->gameObject(), {1080, 2340});
        auto* content = rect->gameObject()->AddComponent<SafeAreaContent>();
        content->SetIgnoreTop(c.ignoreTop);
        content->SetIgnoreBottom(c.ignoreBottom);
        Step();
        EXPECT_TRUE(content->IsApplied());
        // The reported insets stay at 100 and 140 even for an ignored edge; the flags affect the
        // layout, not the measurement.
        EXPECT_FLOAT_EQ(content->BottomSafeAreaSize(), 100);
        EXPECT_FLOAT_EQ(content->TopSafeAreaSize(), 140);
        EXPECT_FLOAT_EQ(rect->offsetMin().y, c.bottomEdge);
        EXPECT_FLOAT_EQ(rect->rect().height, c.height);
        engine::DestroyImmediate(parent->gameObject());
    }
}

TEST_F(SafeAreaTest, ContentTurnsOnlyOnANewOrientation) {
    auto* parent = Element("Parent", nullptr, {1080, 2340});
    auto* rect = Element("Content", parent->gameObject(), {1080, 2340});
    auto* content = rect->gameObject()->AddComponent<SafeAreaContent>();
    content->SetManualApply(true);
    // Applied once before the signal is connected, so the count below covers only what OnRotate
    // causes.
    content->ApplyForce();
    int applied = 0;
    auto connection = content->Applied.Connect([&] { ++applied; });

    content->OnRotate(ZellScreenOrientation::Portrait);
    Step();
    EXPECT_EQ(applied, 1) << "the first notice records the orientation";
    content->OnRotate(ZellScreenOrientation::Portrait);
    Step();
    EXPECT_EQ(applied, 1) << "a repeated orientation changes nothing";

    engine::Screen::SetResolution(2340, 1080);
    parent->SetSizeDelta({2340, 1080});
    safeArea->area = {100, 0, 2100, 1080};
    content->OnRotate(ZellScreenOrientation::Landscape);
    Step();
    // Only a lower bound is checked, so the turn may apply the fitter more than once.
    EXPECT_GE(applied, 2);
    EXPECT_FLOAT_EQ(content->BottomSafeAreaSize(), 0);
    EXPECT_FLOAT_EQ(rect->rect().height, 1080);
}

// A desktop window resized to another shape, not turned: the fitter measures the full screen
// again instead of swapping the sides it measured first.
TEST_F(SafeAreaTest, ContentFollowsAScreenOfAnotherShape) {
    auto* parent = Element("Parent", nullptr, {1080, 2340});
    auto* rect = Element("Content", parent->gameObject(), {1080, 2340});
    auto* content = rect->gameObject()->AddComponent<SafeAreaContent>();
    // Gives the fitter a first measurement on the tall screen. The cases below reuse the same
    // fitter, so each starts from the shape the previous one left, and the last returns to the
    // original shape.
    Step();
    ASSERT_FLOAT_EQ(rect->rect().height, 2100);

    struct Case {
        int width, height;
        engine::Vector2 parentSize;
        engine::Rect area;
        float bottom, contentHeight;
    };
    for (const Case& c : {Case{1080, 1440, {1080, 1440}, {0, 100, 1080, 1240}, 100, 1240},
                          Case{1440, 1080, {1440, 1080}, {0, 50, 1440, 980}, 50, 980},
                          Case{1080, 2340, {1080, 2340}, {0, 100, 1080, 2100}, 100, 2100}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        engine::Screen::SetResolution(c.width, c.height);
        parent->SetSizeDelta(c.parentSize);
        safeArea->area = c.area;
        // The first case is still portrait although its shape differs, so the fitter has to react
        // to the new size and not just to a changed orientation.
        content->OnRotate(c.width > c.height ? ZellScreenOrientation::Landscape : ZellScreenOrientation::Portrait);
        Step(2);
        EXPECT_FLOAT_EQ(content->BottomSafeAreaSize(), c.bottom);
        EXPECT_FLOAT_EQ(rect->rect().height, c.contentHeight);
    }
}

TEST_F(SafeAreaTest, AViewAppliesItsFitterBeforeItsFirstShow) {
    RegisterViewTemplate<ViewB>("ViewB-safe");
    engine::Resources::RegisterTemplate("ViewB-safe", [] {
        auto* windowRoot = MakeWindowRoot("ViewB-safe", false);
        auto* view = windowRoot->AddComponent<ViewB>();
        auto* content = engine::GameObject::Create("Content", windowRoot);
        content->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 2340});
        auto* fitter = content->AddComponent<SafeAreaContent>();
        // With manual applying and no Step between Open and the check, it is opening the window
        // that must apply the fitter.
        fitter->SetManualApply(true);
        view->SetSafeArea(fitter);
        return windowRoot;
    });
    ASSERT_TRUE(manager->ReplaceView<ViewB>(WindowTemplate::Of<ViewB>("ViewB-safe"), false));
    IWindowController* b = manager->Open<PageB>(false);
    ASSERT_NE(b->SafeArea(), nullptr);
    EXPECT_TRUE(b->SafeArea()->IsApplied());
}

}  // namespace
}  // namespace ui::testing
