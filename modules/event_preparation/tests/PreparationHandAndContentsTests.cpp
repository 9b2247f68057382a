// The tutorial hand's gesture loop and the won popup's award picture, on their own templates.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Resources.hpp"
#include "engine/ui/Canvas.hpp"
#include "modules/event_preparation/tests/PreparationUiFixture.hpp"
#include "modules/event_preparation/ui/EventPreparationPopupContents.hpp"
#include "modules/event_preparation/ui/EventPreparationTemplates.hpp"
#include "modules/event_preparation/ui/EventPreparationTutorialHand.hpp"

namespace event_preparation::uitest {
namespace {

// A hand from its registered template and two boxes for it to point at. A start puts the hand
// under its target's object, so Position(), being local, reads 0 when the hand is on the target.
class PreparationHand : public PreparationUiTest {
protected:
    void SetUp() override {
        PreparationUiTest::SetUp();
        EventPreparationTemplates::Register();
        auto* object = engine::Resources::Instantiate(EventPreparationTemplates::Hand, canvas_);
        ASSERT_NE(object, nullptr);
        hand = object->GetComponent<EventPreparationTutorialHand>();
        ASSERT_NE(hand, nullptr);
        first = Box("First", {200, 80});
        second = Box("Second", {200, 80});
        second->SetAnchoredPosition({400, 400});
    }
    float Alpha() const { return hand->_image->color().a; }
    engine::Vector3 Position() const { return hand->_rectTransform->localPosition(); }
    float Scale() const { return hand->_rectTransform->localScale().x; }
    // Runs to `at` seconds after the start.
    void RunTo(float at) {
        // Only the time not yet run is added, so the moments must rise: RunTo(2.12f) after
        // RunTo(1.0f) runs 1.12 s. A direct call of Run is not counted in elapsed.
        Run(at - elapsed);
        elapsed = at;
    }

    EventPreparationTutorialHand* hand = nullptr;
    engine::RectTransform* first = nullptr;
    engine::RectTransform* second = nullptr;
    float elapsed = 0;
};

TEST_F(PreparationHand, OneCycleIsTheDelayAndThreePointTwoSecondsAndRepeats) {
    struct Range {
        float low, high;
    };
    struct Moment {
        float at;
        Range alpha, x, scale;  // x of none: not looked at
    };
    constexpr Range kAny{-1e9f, 1e9f};
    constexpr Range kZero{0, 0.01f};
    constexpr Range kOne{0.99f, 1.0f};
    constexpr Range kAtTarget{-0.01f, 0.01f};
    constexpr Range kPressed{0.8f, 0.99f};
    constexpr Range kBetween{0.02f, 0.98f};
    // With the play button's 2 s: the wait, the slide in from (26, -24) while fading in, the
    // press, the release, the fade out, 2 s of rest; then the same again from 5.2 s.
    const Moment moments[] = {
        {1.0f, kZero, kAtTarget, kOne},     {2.12f, kBetween, {1, 25}, kOne},   {2.45f, kOne, kAtTarget, kPressed},
        {2.75f, kOne, kAtTarget, kPressed}, {3.05f, kBetween, kAtTarget, kOne}, {3.4f, kZero, kAtTarget, kOne},
        {5.0f, kZero, kAtTarget, kOne},     {6.2f, kZero, kAny, kOne},          {7.65f, kOne, kAtTarget, kPressed},
        {8.6f, kZero, kAtTarget, kOne},
    };
    hand->StartAnimation(first, 2.0f);
    EXPECT_TRUE(hand->gameObject()->activeSelf());
    EXPECT_EQ(hand->gameObject()->parent(), first->gameObject());
    // A cycle is 2 + 3.2 = 5.2 s, so the late moments repeat early ones: 7.65 is 2.45 one cycle
    // on, and 8.6 is 3.4. A loop that ended after one round would fail at 7.65, where the hand
    // must be visible and pressed.
    for (const auto& m : moments) {
        RunTo(m.at);
        SCOPED_TRACE(m.at);
        EXPECT_GE(Alpha(), m.alpha.low);
        EXPECT_LE(Alpha(), m.alpha.high);
        EXPECT_GE(Position().x, m.x.low);
        EXPECT_LE(Position().x, m.x.high);
        EXPECT_GE(Scale(), m.scale.low);
        EXPECT_LE(Scale(), m.scale.high + 0.01f);
    }
}

// A start during a running loop is dropped whole, target and delay alike. Were the second call's
// delay of 0 taken, the hand at 1 s would be where the first loop is at 3 s, around its fade out,
// and not still waiting unseen.
TEST_F(PreparationHand, ASecondStartKeepsTheFirstLoopAndAStopLeavesThePressWhereItWas) {
    hand->ConfigureSortingOrder(10);
    auto* canvas = hand->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 11) << "above the window it points into";

    hand->StartAnimation(first, 2.0f);
    hand->StartAnimation(second, 0.0f);
    EXPECT_EQ(hand->gameObject()->parent(), first->gameObject());
    RunTo(1.0f);
    EXPECT_NEAR(Alpha(), 0, 1e-3f) << "the first loop's wait still runs";

    RunTo(2.45f);  // half way through the press
    // The press is under way here, so only a rough range is asked of the scale. What counts is
    // that the stop and the next start leave this value as it is, although the stop does put alpha
    // and x back to 0.
    const float pressed = Scale();
    EXPECT_LT(pressed, 0.97f);
    EXPECT_GT(pressed, 0.8f);
    hand->StopAnimation();
    EXPECT_FALSE(hand->IsRunning());
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    EXPECT_NEAR(Alpha(), 0, 1e-3f);
    EXPECT_NEAR(Position().x, 0, 1e-3f);
    EXPECT_NEAR(Scale(), pressed, 1e-3f);

    // The next start goes over its new target and keeps the scale until its own press.
    hand->StartAnimation(second, 0.5f);
    EXPECT_EQ(hand->gameObject()->parent(), second->gameObject());
    // 0.3 s lies inside the new loop's 0.5 s wait, so no press has begun that could change the
    // scale.
    Run(0.3f);
    EXPECT_NEAR(Scale(), pressed, 1e-3f);
    // The hand is destroyed while its loop is still waiting, and the step after it runs the engine
    // on without the hand.
    engine::Destroy(hand->gameObject());
    Step();
}

// Award thumbnails the test hands out when it likes.
class HeldAwardSprites final : public events_core::IEventsAwardSprites {
public:
    // A request as it came in, with both answers kept. The test calls done or failed itself when
    // it chooses, even after the content that asked is gone.
    struct Request {
        std::uint32_t award;
        std::function<void(const SpritePtr&)> done;
        std::function<void()> failed;
    };
    std::vector<Request> requests;
    // One entry for each call, so a sprite given back twice shows up as two.
    std::vector<SpritePtr> released;
    void ProvideSprite(std::uint32_t awardId, std::function<void(const SpritePtr&)> callback,
                       std::function<void()> onFailed) override {
        // Neither callback is called here, so a request stays open until the test answers it.
        requests.push_back({awardId, std::move(callback), std::move(onFailed)});
    }
    void ReleaseSprite(const SpritePtr& sprite) override { released.push_back(sprite); }
};

class PreparationAwardPicture : public PreparationUiTest {
protected:
    // The held sprites are installed before any content is made, so that its request reaches them.
    // TearDown takes them out again, because the instance is not owned by one test and would
    // otherwise stay set for the next.
    void SetUp() override {
        PreparationUiTest::SetUp();
        events_core::EventsAwardSprites::SetInstance(sprites);
        EventPreparationTemplates::Register();
    }
    void TearDown() override {
        events_core::EventsAwardSprites::SetInstance(nullptr);
        PreparationUiTest::TearDown();
    }
    EventPreparationAwardsPopupContent* Content() {
        auto* object = engine::Resources::Instantiate(EventPreparationTemplates::FinishWin, canvas_);
        return object ? object->GetComponent<EventPreparationAwardsPopupContent>() : nullptr;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object->activeSelf(); }

    std::shared_ptr<HeldAwardSprites> sprites = std::make_shared<HeldAwardSprites>();
};

TEST_F(PreparationAwardPicture, ThePictureShowsWhenItArrivesAndIsGivenBackWhenTooLateOrGone) {
    struct Case {
        const char* name;
        bool hideFirst;  // the content stopped showing before the answer
        bool success;
        bool loading, noInternet, picture;
    };
    const Case cases[] = {
        {"arrives", false, true, false, false, true},
        {"fails", false, false, false, true, false},
        {"arrives too late", true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one sprites object. Clearing it makes request 0 and the release counts
        // belong to this case's content alone.
        sprites->requests.clear();
        sprites->released.clear();
        auto* content = Content();
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(Shown(content->_loading));
        EXPECT_FALSE(content->_image->gameObject()->activeSelf());
        EXPECT_TRUE(sprites->requests.empty()) << "asked one frame later";
        Step();
        Step();
        ASSERT_EQ(sprites->requests.size(), 1u);
        if (c.hideFirst) {
            // Hidden, then shown again while the request runs: no second request.
            content->gameObject()->SetActive(false);
            content->gameObject()->SetActive(true);
        }
        Step();
        Step();
        EXPECT_EQ(sprites->requests.size(), 1u);
        const auto picture = Picture(4, 4);
        if (c.success) sprites->requests[0].done(picture);
        else sprites->requests[0].failed();
        EXPECT_FALSE(content->IsLoading());
        // After an answer that came too late, IsLoading is false and yet the loading object is
        // still shown: such an answer ends the request but changes nothing on the screen.
        EXPECT_EQ(Shown(content->_loading), c.loading);
        EXPECT_EQ(Shown(content->_noInternet), c.noInternet);
        EXPECT_EQ(content->_image->gameObject()->activeSelf(), c.picture);
        if (c.picture) { EXPECT_EQ(content->_image->sprite(), picture); }
        // Only a picture that arrives too late goes back at once. One on show is kept until the
        // content is destroyed, which raises the count from 0 to 1; a late one must stay at 1
        // then, and a failure has nothing to give back.
        const std::size_t releasedAtOnce = c.hideFirst && c.success ? 1u : 0u;
        EXPECT_EQ(sprites->released.size(), releasedAtOnce);
        engine::Destroy(content->gameObject());
        Step();
        EXPECT_EQ(sprites->released.size(), c.picture ? 1u : releasedAtOnce) << "every use given back once";
    }
}

// The request outlives its content here, since sprites holds the callbacks. Calling done must work
// without the content and hand the picture back itself, as no content is left to release it later.
TEST_F(PreparationAwardPicture, AnAnswerAfterTheContentIsGoneIsGivenBack) {
    auto* content = Content();
    ASSERT_NE(content, nullptr);
    Step();
    Step();
    ASSERT_EQ(sprites->requests.size(), 1u);
    engine::Destroy(content->gameObject());
    Step();
    const auto picture = Picture(4, 4);
    sprites->requests[0].done(picture);
    ASSERT_EQ(sprites->released.size(), 1u);
    EXPECT_EQ(sprites->released[0], picture);
    sprites->requests[0].failed();  // a late failure touches nothing
}

TEST_F(PreparationAwardPicture, TheContentTakesItsHeightAndTheEmptyTransitionTouchesNothing) {
    auto* object = engine::Resources::Instantiate(EventPreparationTemplates::FinishWin, canvas_);
    ASSERT_NE(object, nullptr);
    auto* content = object->GetComponent<EventPreparationFinishPopupContent>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->ShowAndGetHeight(), content->_height);
    auto* other = engine::GameObject::Create("Other", canvas_);
    // One object is shown and the other hidden beforehand, so a transition that swapped them would
    // fail the last two checks.
    other->SetActive(false);
    EventPreparationEmptyTransition transition;
    int done = 0;
    transition.Transition(object, other, [&] { ++done; });
    // A transition without a callback is allowed; done keeps the 1 from the call before.
    transition.Transition(object, other, nullptr);
    EXPECT_EQ(done, 1) << "at once";
    EXPECT_TRUE(object->activeSelf());
    EXPECT_FALSE(other->activeSelf());
}

}  // namespace
}  // namespace event_preparation::uitest
