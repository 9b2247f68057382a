/*
 * Runs window transitions frame by frame and reads positions, alphas and active flags at chosen
 * moments. The first test samples curves alone; the others share a fixture that builds pairs of
 * windows under one root, hands them to a transition and steps time with Advance, while a counter
 * shows when the completion callback ran. The parameterised tests run once at time scale 1 and
 * once at 0, so an animation tied to game time stands still in the second run. Engine and
 * ScreenUtils hold static state, which the fixture resets before and after a test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Exceptions.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "modules/core/Screen/IDeviceTypeDetector.hpp"
#include "modules/core/Screen/ScreenUtils.hpp"
#include "modules/ui/ZellUI/Animation/AnimationUtils.hpp"
#include "modules/ui/ZellUI/Animation/Transitions.hpp"
#include "modules/ui/ZellUI/Animation/WindowBehaviours.hpp"

namespace ui::testing {
namespace {

TEST(AnimationUtilsTest, CreateCurveTracesTheCssTimingFunction) {
    const engine::AnimationCurve ease = AnimationUtils::CreateCurve(0.25f, 0.1f, 0.25f, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(ease.Evaluate(1), 1);
    // Known values of CSS "ease".
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.4085106f, 2e-4);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.8024034f, 2e-4);
    EXPECT_NEAR(ease.Evaluate(0.75f), 0.9604590f, 2e-4);
    // Compares 21 points, 0 to 1 in steps of 0.05, with the engine's own Bezier type, so an error
    // between the three known values above shows up too.
    const engine::CubicBezier reference(0.25f, 0.1f, 0.25f, 1);
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        EXPECT_NEAR(ease.Evaluate(t), reference.Evaluate(t), 2e-4) << t;
    }
    ASSERT_EQ(ease.keys().size(), 2u);
    // The first key carries the first control point: its out tangent is the slope from (0, 0) to
    // (0.25, 0.1), 0.1 / 0.25 = 0.4, and its weight is the x distance, 0.25.
    EXPECT_FLOAT_EQ(ease.keys()[0].outTangent, 0.1f / 0.25f);
    EXPECT_FLOAT_EQ(ease.keys()[0].outWeight, 0.25f);
    // The second key mirrors this from (1, 1) back to (0.25, 1): slope (1 - 1) / (1 - 0.25) = 0
    // and weight 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(ease.keys()[1].inTangent, 0);
    EXPECT_FLOAT_EQ(ease.keys()[1].inWeight, 0.75f);

    const engine::AnimationCurve springy = AnimationUtils::CreateCurve(0.23f, 1.56f, 0.57f, 1.24f);
    // Control heights of 1.56 and 1.24 push the curve past its end value, which has to survive the
    // conversion to keys. Sampling 101 points finds the peak without knowing where it lies.
    float highest = 0;
    for (int i = 0; i <= 100; ++i) highest = std::max(highest, springy.Evaluate(static_cast<float>(i) / 100.0f));
    EXPECT_GT(highest, 1.05f) << "overshoots before settling";
    EXPECT_FLOAT_EQ(springy.Evaluate(1), 1);
    // Here both handles have zero length, so the slope ratios used above would be 0 / 0; the curve
    // still has to come out as a usable line.
    const engine::AnimationCurve linearStart = AnimationUtils::CreateCurve(0, 0, 1, 1);
    EXPECT_NEAR(linearStart.Evaluate(0.5f), 0.5f, 1e-3) << "control points on the ends make a straight line";
}

class FixedDeviceType : public core::IDeviceTypeDetector {
public:
    explicit FixedDeviceType(core::TypeOfMobileDevice type) : type_(type) {}
    core::TypeOfMobileDevice GetDeviceType(float) override { return type_; }

private:
    core::TypeOfMobileDevice type_;
};

// The parts of one window that the tests inspect, as plain pointers that nothing here deletes.
// Plain fills in just the object, Modal adds content and modal, Sliding adds content and slide;
// the rest stay null.
struct Window {
    engine::GameObject* object = nullptr;
    engine::RectTransform* content = nullptr;
    ModalWindowBehaviour* modal = nullptr;
    TransitionWindowBehaviour* slide = nullptr;
};

// Two full-screen windows under a 1080 x 1920 root, each optionally with its window-side component.
class TransitionTest : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        core::ScreenUtils::ResetForTests();
        engine::Screen::SetResolution(1080, 1920);
        root_ = engine::GameObject::Create("Root");
        // The root has the size of the screen, so a stretched window is 1080 x 1920 as well, and
        // the tests can expect offsets of exactly one width or one height.
        root_->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
    }
    void TearDown() override {
        // Advance leaves the scale at the test's parameter, which may be 0, so it is put back
        // before the next test.
        engine::Time::SetTimeScale(1);
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        core::ScreenUtils::ResetForTests();
    }

    static engine::RectTransform* Stretched(const std::string& name, engine::GameObject* parent) {
        auto* rect = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
        // Anchors on opposite corners with a zero size delta make the rectangle equal to its
        // parent's, whatever size the parent has.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        return rect;
    }

    Window Plain(const std::string& name) { return {Stretched(name, root_)->gameObject(), nullptr, nullptr, nullptr}; }

    Window Modal(const std::string& name, float panelHeight = 1600) {
        Window w = Plain(name);
        auto* background = Stretched("Background", w.object)->gameObject()->AddComponent<engine::Image>();
        background->SetColor({0, 0, 0, 0.4f});
        w.content = Stretched("Panel", w.object);
        // The panel is as wide as the window but has a fixed height and hangs from the bottom
        // edge: with anchors and pivot at y = 0, an anchored y of 0 means resting on the bottom,
        // and -1920 means one screen below.
        w.content->SetAnchorMin({0, 0});
        w.content->SetAnchorMax({1, 0});
        w.content->SetPivot({0.5f, 0});
        w.content->SetSizeDelta({0, panelHeight});
        w.modal = w.object->AddComponent<ModalWindowBehaviour>();
        w.modal->_contentRect = w.content;
        w.modal->_background = background;
        w.modal->_modalFullBlackoutCanvasGroup =
            Stretched("Full", w.content->gameObject())->gameObject()->AddComponent<engine::CanvasGroup>();
        w.modal->_modalContentBlackoutCanvasGroup =
            Stretched("Dark", w.content->gameObject())->gameObject()->AddComponent<engine::CanvasGroup>();
        w.modal->_mask = w.content->gameObject()->AddComponent<engine::RectMask>();
        w.modal->_maskGraphic = w.content->gameObject()->AddComponent<engine::Image>();
        // Called after _mask and _maskGraphic are assigned. With this and the two zero alphas the
        // modal starts at rest, neither clipped nor darkened, so a later change can be put down to
        // the transition.
        w.modal->SetMask(false);
        w.modal->_modalFullBlackoutCanvasGroup->SetAlpha(0);
        w.modal->_modalContentBlackoutCanvasGroup->SetAlpha(0);
        return w;
    }

    Window Sliding(const std::string& name) {
        Window w = Plain(name);
        w.content = Stretched("Content", w.object);
        // The blackout is a sibling of the content, not its child, so moving the content leaves it
        // in place. Its alpha of 0.6 is the authored value that the fading test expects to find
        // again after a fade.
        auto* blackout = Stretched("Blackout", w.object)->gameObject()->AddComponent<engine::Image>();
        blackout->SetColor({0, 0, 0, 0.6f});
        blackout->gameObject()->SetActive(false);
        w.slide = w.object->AddComponent<TransitionWindowBehaviour>();
        w.slide->_contentRect = w.content;
        w.slide->_contentBlackout = blackout;
        return w;
    }

    // Frames of 10 ms of unscaled time; the game's time scale is the test's parameter.
    static void Advance(float seconds) {
        engine::Time::SetTimeScale(GetParam());
        // Rounds because the float quotient may land just under a whole number, and truncating
        // would then lose a frame. Tests that wait for a 0.3 s animation step 0.31 s in total, 31
        // frames, which leaves one to spare for the rounding in the summed frame times.
        const int frames = static_cast<int>(std::lround(seconds / 0.01f));
        for (int i = 0; i < frames; ++i) engine::Engine::Frame(0.01f);
    }

    engine::GameObject* root_ = nullptr;
    int completed = 0;
    // Counts calls instead of setting a flag, so a callback that ran twice would show. The lambda
    // holds this fixture, which has to outlive the transition.
    Action Done() {
        return [this] { ++completed; };
    }
};

bool Near(engine::Vector2 a, engine::Vector2 b, float tolerance = 0.01f) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

TEST_P(TransitionTest, ForwardSlideBringsTheNewContentInFromItsSideOnUnscaledTime) {
    Window old = Plain("Old"), fresh = Plain("New");
    auto* newRect = engine::RectTransform::Of(fresh.object->transform());
    ZellTransition(ZellTransitionType::Forward, ZellTransitionDirection::FromRightToLeft)
        .Transition(old.object, fresh.object, Done());
    // Read before a frame has run: the transition places the new window at its start inside the
    // call. The transition object was a temporary and is already gone, so the slide has to go on
    // without it.
    EXPECT_TRUE(Near(newRect->anchoredPosition(), {1080, 0})) << "one old width to the right";
    Advance(0.15f);
    EXPECT_GT(newRect->anchoredPosition().x, 0);
    // The bound is 324. A linear slide would still be at 540 after half of the 0.3 s and fail,
    // while a curve that has covered 0.8 by then leaves 1080 * 0.2 = 216 and passes.
    EXPECT_LT(newRect->anchoredPosition().x, 1080 * 0.3f) << "the ease is well past half way at half time";
    EXPECT_EQ(completed, 0);
    Advance(0.16f);
    EXPECT_TRUE(Near(newRect->anchoredPosition(), {0, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Near(engine::RectTransform::Of(old.object->transform())->anchoredPosition(), {0, 0}))
        << "the old stays";

    struct Case {
        ZellTransitionDirection direction;
        engine::Vector2 start;
    };
    for (Case c :
         {Case{ZellTransitionDirection::FromLeftToRight, {-1080, 0}},
          Case{ZellTransitionDirection::UpToDown, {0, 1920}}, Case{ZellTransitionDirection::DownToUp, {0, -1920}},
          Case{static_cast<ZellTransitionDirection>(9), {0, 0}}}) {
        // Passes no callback, which a transition has to accept. The cases reuse the same two
        // windows, so each slide is run to its end before the next one begins. The direction cast
        // from 9 gives no offset: the window starts where it ends.
        ZellTransition(ZellTransitionType::Forward, c.direction).Transition(old.object, fresh.object, nullptr);
        EXPECT_TRUE(Near(newRect->anchoredPosition(), c.start)) << static_cast<int>(c.direction);
        Advance(0.31f);
    }
}

TEST_P(TransitionTest, BackSlideMovesTheOldWindowOnTopAndPutsItBackAfterTheCompletion) {
    Window below = Plain("Below"), old = Plain("Old");
    // Puts the old window at index 0, beneath the other, so that index 1 after the call proves the
    // transition raised it.
    old.object->SetAsFirstSibling();
    auto* oldRect = engine::RectTransform::Of(old.object->transform());
    // Starts at a value that matches no expected position, so a callback that was not called fails
    // the check as well. The lambda refers to these locals, so the animation is run out before
    // they go.
    engine::Vector2 atCompletion{-1, -1};
    ZellTransition(ZellTransitionType::Back, ZellTransitionDirection::FromRightToLeft)
        .Transition(old.object, below.object, [&] {
            ++completed;
            atCompletion = oldRect->anchoredPosition();
        });
    EXPECT_EQ(old.object->GetSiblingIndex(), 1u) << "drawn above the window beneath";
    Advance(0.31f);
    EXPECT_EQ(completed, 1);
    // Pins the order of the last steps: the callback still sees the old window one width to the
    // left, and afterwards it is back at 0, ready to be shown again.
    EXPECT_TRUE(Near(atCompletion, {-1080, 0}));
    EXPECT_TRUE(Near(oldRect->anchoredPosition(), {0, 0}));
    // A type cast from 2 is rejected with an exception, and the unchanged count below shows that
    // the callback was not called on the way.
    EXPECT_THROW(ZellTransition(static_cast<ZellTransitionType>(2), ZellTransitionDirection::FromLeftToRight)
                     .Transition(old.object, below.object, Done()),
                 base::ArgumentOutOfRangeException);
    EXPECT_EQ(completed, 1);
}

TEST_P(TransitionTest, FadingSlideDarkensTheWindowUnderneathAndKeepsTheAuthoredAlpha) {
    Window old = Sliding("Old"), fresh = Sliding("New");
    engine::Image* darkened = old.slide->_contentBlackout.Get();
    ZellTransitionWithFading(ZellTransitionType::Forward, ZellTransitionDirection::FromRightToLeft)
        .Transition(old.object, fresh.object, Done());
    EXPECT_TRUE(Near(fresh.content->anchoredPosition(), {1080, 0})) << "the content slides, not the window";
    EXPECT_TRUE(darkened->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(darkened->color().a, 0);
    Advance(0.15f);
    // More than half of the authored 0.6 at half time, so the fade runs ahead of a linear one, as
    // the slide does.
    EXPECT_GT(darkened->color().a, 0.3f);
    Advance(0.16f);
    EXPECT_FLOAT_EQ(darkened->color().a, 0.6f);
    EXPECT_FALSE(darkened->gameObject()->activeSelf());

    // Going back lightens the window that comes back, from the authored alpha to clear.
    ZellTransitionWithFading(ZellTransitionType::Back, ZellTransitionDirection::FromRightToLeft)
        .Transition(fresh.object, old.object, Done());
    EXPECT_TRUE(darkened->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(darkened->color().a, 0.6f);
    Advance(0.15f);
    EXPECT_LT(darkened->color().a, 0.3f);
    Advance(0.16f);
    EXPECT_EQ(completed, 2);
    // The fade itself ended at clear. Without putting the alpha back to 0.6, the next fade would
    // find 0 as the value to darken to.
    EXPECT_FLOAT_EQ(darkened->color().a, 0.6f) << "restored for the next fade";
    EXPECT_FALSE(darkened->gameObject()->activeSelf());
}

TEST_P(TransitionTest, AModalOverAModalStepsTheOldOneBackAndDarkensItAfterTheDelay) {
    Window page = Modal("Page", 1600), panel = Modal("Panel", 1600);
    ModalWindowTransition open(ZellTransitionType::Forward, ModalOpenType::New);
    open.Transition(page.object, panel.object, Done());
    EXPECT_EQ(open.OldModal, page.modal);
    EXPECT_EQ(open.NewModal, panel.modal);
    // The start is a full screen height down, not the panel's own 1600.
    EXPECT_TRUE(Near(panel.content->anchoredPosition(), {0, -1920})) << "below the screen";
    // Over another modal the new one's backdrop is switched off, unlike the modal over a page
    // tested below, where it fades in.
    EXPECT_FALSE(panel.modal->_background->gameObject()->activeSelf());
    engine::CanvasGroup* full = page.modal->_modalFullBlackoutCanvasGroup.Get();
    Advance(0.14f);
    EXPECT_FLOAT_EQ(full->alpha(), 0) << "the blackout waits 0.15 s";
    // Now at 0.22 s, about midway through the blackout, which runs from 0.15 s to 0.30 s.
    Advance(0.08f);
    EXPECT_GT(full->alpha(), 0);
    EXPECT_LT(full->alpha(), 1);
    Advance(0.09f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Near(panel.content->anchoredPosition(), {0, 0}));
    EXPECT_NEAR(page.content->localScale().x, 0.95f, 1e-5);
    EXPECT_NEAR(page.content->localScale().y, 0.95f, 1e-5);
    // Scaling 1600 to 0.95 takes off 80 units of height, and 0.025 * 1600 = 40 is half of that;
    // with the fixed part the panel rises by about 52.63.
    EXPECT_NEAR(page.content->anchoredPosition().y, 12.631579f + 0.025f * 1600, 1e-3);
    EXPECT_FLOAT_EQ(full->alpha(), 1) << "over 0.15 s, ending with the open";

    // Closing the top panel brings the one below back and lifts its blackout in 0.15 s.
    ModalWindowTransition close(ZellTransitionType::Back, ModalOpenType::New);
    close.Transition(panel.object, page.object, Done());
    EXPECT_FLOAT_EQ(full->alpha(), 1);
    Advance(0.16f);
    EXPECT_FLOAT_EQ(full->alpha(), 0);
    // The blackout has no delay on the way back: it is gone at 0.16 s while the slide is still
    // running, so the second completion comes later.
    EXPECT_EQ(completed, 1);
    Advance(0.15f);
    EXPECT_EQ(completed, 2);
    EXPECT_NEAR(page.content->localScale().x, 1, 1e-5);
    EXPECT_NEAR(page.content->anchoredPosition().y, 0, 1e-3);
    EXPECT_TRUE(Near(panel.content->anchoredPosition(), {0, 0})) << "put back after it left the screen";
}

TEST_P(TransitionTest, AModalOverAPageFadesItsBackdropInWhichStaysOnlyOnATablet) {
    for (bool tablet : {false, true}) {
        // Installed before the transition is created, since the backdrop's end state depends on
        // the device type. The second pass adds a new pair of windows under the same root and
        // replaces the detector.
        core::ScreenUtils::SetDeviceTypeDetector(std::make_shared<FixedDeviceType>(
            tablet ? core::TypeOfMobileDevice::Tablet : core::TypeOfMobileDevice::Phone));
        Window page = Plain("Page"), panel = Modal("Panel");
        engine::Image* backdrop = panel.modal->_background.Get();
        ModalWindowTransition(ZellTransitionType::Forward, ModalOpenType::New)
            .Transition(page.object, panel.object, Done());
        EXPECT_TRUE(backdrop->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(backdrop->color().a, 0);
        Advance(0.31f);
        // The authored alpha is reached on both devices; on a phone the backdrop object is then
        // switched off with that alpha still set.
        EXPECT_FLOAT_EQ(backdrop->color().a, 0.4f);
        EXPECT_EQ(backdrop->gameObject()->activeSelf(), tablet) << (tablet ? "tablet" : "phone");
    }
}

TEST_P(TransitionTest, AChangedModalSlidesInSidewaysUnderAMaskAndDarkensTheOldContentBriefly) {
    Window old = Modal("Old"), fresh = Modal("New");
    engine::CanvasGroup* dark = old.modal->_modalContentBlackoutCanvasGroup.Get();
    ModalWindowTransition(ZellTransitionType::Forward, ModalOpenType::Change)
        .Transition(old.object, fresh.object, Done());
    // A changed modal enters from the right, one width away, where a new one rises from below.
    EXPECT_TRUE(Near(fresh.content->anchoredPosition(), {1080, 0}));
    EXPECT_TRUE(fresh.modal->_mask->enabled()) << "clipped while it slides";
    EXPECT_FALSE(fresh.modal->_background->gameObject()->activeSelf());
    Advance(0.15f);
    EXPECT_GT(dark->alpha(), 0);
    Advance(0.16f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(dark->alpha(), 0) << "the content blackout resets to clear";
    // The two backdrops trade places at the end. With both on, two layers of 0.4 would cover 1 -
    // 0.6 * 0.6 = 0.64 of what lies beneath.
    EXPECT_FALSE(old.modal->_background->gameObject()->activeSelf());
    EXPECT_TRUE(fresh.modal->_background->gameObject()->activeSelf());
    EXPECT_FALSE(fresh.modal->_mask->enabled());
    EXPECT_FALSE(fresh.modal->_maskGraphic->enabled());

    // Closing it slides it out the same way over the previous one, which comes out of the dark.
    engine::RectTransform* leaving = fresh.content;
    engine::Vector2 atCompletion{-1, -1};
    ModalWindowTransition(ZellTransitionType::Back, ModalOpenType::Change).Transition(fresh.object, old.object, [&] {
        ++completed;
        atCompletion = leaving->anchoredPosition();
    });
    EXPECT_EQ(fresh.object->GetSiblingIndex(), 1u);
    EXPECT_TRUE(fresh.modal->_mask->enabled());
    // The previous modal takes its backdrop back at the start of the closing slide, not at its
    // end.
    EXPECT_TRUE(old.modal->_background->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(dark->alpha(), 1) << "Back starts dark";
    Advance(0.31f);
    EXPECT_EQ(completed, 2);
    // The panel leaves to the right, the side it came from, and as in the plain back slide the
    // callback runs before the position is reset.
    EXPECT_TRUE(Near(atCompletion, {1080, 0}));
    EXPECT_TRUE(Near(leaving->anchoredPosition(), {0, 0}));
    EXPECT_FALSE(fresh.modal->_mask->enabled());
    EXPECT_FLOAT_EQ(dark->alpha(), 0);
    old.object->SetActive(false);
    EXPECT_FLOAT_EQ(old.content->localScale().x, 1) << "a deactivated panel is reset";
}

TEST_P(TransitionTest, SwipesRunOnScaledTime) {
    Window old = Plain("Old"), fresh = Plain("New");
    auto* newRect = engine::RectTransform::Of(fresh.object->transform());
    WindowSwipeTransitionForward(QSwipeAnimationType::Down, 0.3f).Transition(old.object, fresh.object, Done());
    EXPECT_TRUE(Near(newRect->anchoredPosition(), {0, -1920}));
    Advance(0.31f);
    // At scale 0 the 31 frames add no game time, so the window stays at its start and the callback
    // waits. This is the one test here whose result depends on the parameter.
    if (GetParam() == 0) {
        EXPECT_EQ(completed, 0) << "a paused game holds the swipe";
        EXPECT_TRUE(Near(newRect->anchoredPosition(), {0, -1920}));
    } else {
        EXPECT_EQ(completed, 1);
        EXPECT_TRUE(Near(newRect->anchoredPosition(), {0, 0}));
    }
}

// gtest needs test name suffixes that are unique and made of letters and digits. A further
// non-zero scale would be named "Running" again and clash.
INSTANTIATE_TEST_SUITE_P(TimeScales, TransitionTest, ::testing::Values(1.0f, 0.0f),
                         [](const auto& paramInfo) { return paramInfo.param == 0 ? "Paused" : "Running"; });

}  // namespace
}  // namespace ui::testing
