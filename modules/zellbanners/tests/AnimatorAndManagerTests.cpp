/*
 * Checks the carousel's animations, its request queue and its start and stop rules by stepping the
 * engine by hand and then reading positions, scales, order and callbacks. The animator tests
 * mostly start processing first and time one show, hide or destroy. The manager tests also make
 * requests before the start, to see what waits in the queue and what the start does with it.
 * Measured times are given a tolerance of 0.02 s, since they are counted in whole frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "modules/zellbanners/Animation/BannersAnimatorBase.hpp"
#include "modules/zellbanners/tests/CarouselFixture.hpp"

namespace zellbannerstest {
namespace {

using Strategy = zellbanners::BannersActivityStrategy<SimpleBannerView, SimpleBannerMetaData>;

// The expected positions follow from the layout: a slot is (360 - 2 * 16 - 8) / 2 = 160 wide, so
// the centres lie at 16 + 80 = 96, then 264 and 432, one pitch apart. A lone banner is centred at
// 360 / 2 = 180.
class Animator : public CarouselFixture {
protected:
    // Two slots of 160 on 360: padding 16, pitch 168.
    void SetUp() override { Build(Fixed(2, 300)); }

    static float Scale(const std::shared_ptr<Adapter>& a) { return a->View()->Transform()->localScale().x; }
    static ViewStatus Status(const std::shared_ptr<Adapter>& a) { return a->View()->Status(); }
    // Steps until `done` holds; the seconds it took.
    template <class Done>
    static float Until(Done done, float limit = 3) {
        // Gives up after `limit` seconds, so a callback that never comes fails the caller's time
        // check instead of hanging the test.
        float t = 0;
        while (!done() && t < limit) {
            engine::Engine::Frame(0.005f);
            t += 0.005f;
        }
        return t;
    }
    void ShowAll(std::initializer_list<std::shared_ptr<Adapter>> adapters) {
        for (const auto& a : adapters) a->Show(false, nullptr);
        // Each still show moves the others for 0.4 s, and the next waits for that.
        Step(0.5f * static_cast<float>(adapters.size()));
    }
};

TEST_F(Animator, ASingleBannerGrowsInPlaceWithoutScrolling) {
    Start(false);
    auto a = Banner("a", 0);
    bool done = false;
    a->Show(true, [&done] { done = true; });
    // No frame has run yet: `Show` itself must put the banner into its starting state.
    EXPECT_EQ(Status(a), ViewStatus::Showing);
    EXPECT_FLOAT_EQ(Scale(a), 0.75f);
    EXPECT_FLOAT_EQ(a->View()->CanvasGroup()->alpha(), 0);
    EXPECT_FLOAT_EQ(X(a), 180) << "in its slot, centred";
    const float t = Until([&] { return done; });
    EXPECT_NEAR(t, 0.7f, 0.02f) << "0.3 s, then 0.4 s of growing";
    EXPECT_EQ(Status(a), ViewStatus::Shown);
    EXPECT_FLOAT_EQ(Scale(a), 1);
    EXPECT_FLOAT_EQ(X(a), 180);
    EXPECT_FLOAT_EQ(Offset(), 0);
}

TEST_F(Animator, TheSecondBannerSlidesInFromTheRightWhileTheFirstMakesRoom) {
    Start(false);
    auto a = Banner("a", 0);
    auto b = Banner("b", 1);
    // The first banner is placed without animation and settles, so only the second one's entrance
    // is timed.
    ShowAll({a});
    ASSERT_FLOAT_EQ(X(a), 180);
    bool done = false;
    b->Show(true, [&done] { done = true; });
    // Past the content's right edge: 360 + 2 * (8 + 80).
    EXPECT_FLOAT_EQ(X(b), 536);
    // Just short of the 0.3 s delay, so neither banner may have moved.
    Step(0.29f, 0.005f);
    EXPECT_FLOAT_EQ(X(b), 536) << "0.3 s before it moves";
    EXPECT_FLOAT_EQ(X(a), 180);
    // The way from 536 to 264 is 272 units, about 0.55 s at 492.5 units a second; with the delay
    // the show takes about 0.85 s.
    const float slide = (536.0f - 264.0f) / 492.5f;
    // `Until` counts from zero, so the 0.29 s already stepped are added.
    const float t = 0.29f + Until([&] { return done; });
    EXPECT_NEAR(t, 0.3f + slide, 0.02f);
    EXPECT_FLOAT_EQ(X(b), 264);
    EXPECT_FLOAT_EQ(X(a), 96) << "the first banner moved over the same time";
    EXPECT_FLOAT_EQ(Offset(), 0) << "no scroll before it";
    EXPECT_FALSE(manager->ActivityStrategy == nullptr);
}

TEST_F(Animator, SlidingOutTakesItsDistanceOverTheSpeedOrTheDefaultForNone) {
    struct Case {
        const char* name;
        bool alreadyThere;
        float seconds;
    };
    // From its slot the banner has 272 units to go, about 0.55 s. Already at 536 it has no
    // distance left, which would give a time of zero, so the fixed 0.4 s is expected instead.
    const std::vector<Case> cases = {
        {"from its slot", false, (536.0f - 264.0f) / 492.5f},
        {"already at the edge", true, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(false);
        auto a = Banner(std::string("a-") + c.name, 0);
        auto b = Banner(std::string("b-") + c.name, 1);
        ShowAll({a, b});
        ASSERT_FLOAT_EQ(X(b), 264);
        // Moves the view directly, so that the hide finds it at its target.
        if (c.alreadyThere) b->View()->Transform()->SetLocalPosition({536, 0, 0});
        bool done = false;
        b->Hide(true, [&done] { done = true; });
        const float t = Until([&] { return done; });
        EXPECT_NEAR(t, c.seconds, 0.02f);
        EXPECT_EQ(Status(b), ViewStatus::Hidden);
        EXPECT_FALSE(b->View()->IsActive());
        EXPECT_FLOAT_EQ(X(a), 180) << "the other one closed up";
        // Both cases share one observer and manager, so this pair must go before the next one is
        // laid out.
        a->DoDestroy();
        b->DoDestroy();
        Step(0.1f);
    }
}

TEST_F(Animator, AShrinkingHideEndsAfterPointEightAndTheOthersCloseAtPointFour) {
    Start(false);
    auto a = Banner("a", 0);
    auto b = Banner("b", 1);
    auto c = Banner("c", 2);
    ShowAll({a, b, c});
    ASSERT_FLOAT_EQ(X(c), 432);
    bool done = false;
    // The middle banner shrinks where it stands, unlike the last one in the test above, which
    // slides out.
    b->Hide(true, [&done] { done = true; });
    ASSERT_EQ(Status(b), ViewStatus::Hiding);
    // The order drops the banner as soon as the hide begins, while its view is still fading.
    ASSERT_EQ(Order(), (std::vector<std::string>{"a", "c"}));
    Step(0.39f, 0.005f);
    EXPECT_FLOAT_EQ(X(c), 432) << "the gap stays while the banner fades";
    EXPECT_LT(Scale(b), 1.0f);
    Step(0.06f, 0.005f);
    EXPECT_LT(X(c), 432);
    // 0.39 s and 0.06 s have been stepped by now, hence the 0.45 s.
    const float t = 0.45f + Until([&] { return done; });
    EXPECT_NEAR(t, 0.8f, 0.02f);
    EXPECT_FLOAT_EQ(Scale(b), 0.75f);
    EXPECT_EQ(Status(b), ViewStatus::Hidden);
    // Leaves the third banner time to finish closing up, one pitch from 432 to 264.
    Step(0.1f);
    EXPECT_FLOAT_EQ(X(c), 264);
    EXPECT_EQ(Order(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(Animator, ADestroyMidAnimationRunsNoCallbackAndTheQueueGoesOn) {
    Start(false);
    auto a = Banner("a", 0);
    auto b = Banner("b", 1);
    bool aDone = false, bDone = false;
    a->Show(true, [&aDone] { aDone = true; });
    b->Show(true, [&bDone] { bDone = true; });
    // Well inside the 0.7 s a lone banner's show takes, so the destroy hits a running animation.
    Step(0.2f);
    EXPECT_EQ(Order(), std::vector<std::string>{"a"}) << "b waits for a";
    a->DoDestroy();
    // Either is accepted: the next banner may enter within the destroy call or in a later frame.
    EXPECT_TRUE(Order().empty() || Order() == std::vector<std::string>{"b"});
    // More than the 0.7 s that the remaining banner needs to grow on its own.
    Step(1.5f);
    EXPECT_FALSE(aDone);
    EXPECT_TRUE(bDone);
    EXPECT_EQ(Order(), std::vector<std::string>{"b"});
}

TEST(AnimatorBatch, AnEmptyBatchIsDoneAtOnceAndAnUnknownRequestIsRefused) {
    zellbanners::BannersAnimatorBase<SimpleBannerView, SimpleBannerMetaData> animator;
    int completed = 0;
    auto seen = animator.AnimationCompleted.Connect([&completed] { ++completed; });
    // With nothing to animate, completion must be raised within the call, animated or not, so the
    // count is 2 without a single frame.
    animator.ShowBatch({}, true);
    animator.ShowBatch({}, false);
    EXPECT_EQ(completed, 2);
    EXPECT_FALSE(animator.IsPlaying());
    // The cast forces a request type that the animator does not handle; it must throw rather than
    // pass over the request.
    auto odd = std::make_shared<zellbanners::ViewActivityRequest<SimpleBannerView, SimpleBannerMetaData>>(
        nullptr, nullptr, static_cast<zellbanners::RequestType>(7), false);
    EXPECT_THROW(animator.ProcessRequest(odd, false), base::ArgumentOutOfRangeException);
}

// ---- strategy and manager --------------------------------------------------------------------

class Manager : public CarouselFixture {
protected:
    void SetUp() override { Build(Fixed(2, 300)); }
    // A cast to a reference throws when the strategy is of another type, which fails the test
    // instead of reading through a null pointer.
    const Strategy& Queue() const { return dynamic_cast<const Strategy&>(*manager->ActivityStrategy); }
    bool Started() const { return manager->ActivityStrategy->IsProcessingStarted(); }
};

TEST_F(Manager, ANewerRequestReplacesTheQueuedOneWhoseCallbackNeverRuns) {
    auto a = Banner("a", 0);
    std::vector<std::string> calls;
    // Both requests come before the start and so meet in the queue, where only the later one may
    // remain.
    a->Hide(true, [&calls] { calls.push_back("hide"); });
    a->Show(false, [&calls] { calls.push_back("show"); });
    ASSERT_EQ(Queue().Queue().size(), 1u);
    EXPECT_EQ(Queue().Queue().front()->RequestType, zellbanners::RequestType::Show);
    Start(false);
    // `Start` runs one frame, and a show without animation is complete within it.
    EXPECT_EQ(calls, std::vector<std::string>{"show"});
    EXPECT_EQ(a->View()->Status(), ViewStatus::Shown);

    // A request that meets its goal completes at once and queues nothing.
    a->Show(true, [&calls] { calls.push_back("again"); });
    EXPECT_EQ(calls.back(), "again");
    EXPECT_TRUE(Queue().Queue().empty());
}

TEST_F(Manager, FirstAppearancesThatTrackShowingFollowTheBatchOneByOne) {
    auto dc = Banner("dc", 0);
    // Both events have priority 3, so their start dates, 100 and 200, decide which goes first.
    auto first = Banner("event1", 3, true, 100);
    auto second = Banner("event2", 3, true, 200);
    dc->Show(true, nullptr);
    first->Show(true, nullptr);
    second->Show(true, nullptr);
    Start(true);
    EXPECT_EQ(Order(), std::vector<std::string>{"dc"}) << "the batch";
    // The two that track showing and were not shown before still wait after the start's frame.
    EXPECT_EQ(Queue().Queue().size(), 2u);
    Step(3);
    EXPECT_EQ(Order(), (std::vector<std::string>{"dc", "event1", "event2"}));
}

TEST_F(Manager, DestroyActsAtOnceWhileStoppedOrAnimating) {
    Start(false);
    auto a = Banner("a", 0);
    auto b = Banner("b", 1);
    auto c = Banner("c", 2);
    a->Show(false, nullptr);
    b->Show(false, nullptr);
    Step(0.5f);
    // No frame runs between this show and the destroy below, so the animation is still in
    // progress.
    c->Show(true, nullptr);
    ASSERT_TRUE(Order().size() == 3u);
    a->DoDestroy();
    EXPECT_EQ(Order(), (std::vector<std::string>{"b", "c"})) << "while animating";
    manager->StopProcessing();
    b->DoDestroy();
    EXPECT_EQ(Order(), std::vector<std::string>{"c"}) << "while stopped";
}

TEST_F(Manager, TwoStartsInAFrameMakeOneAndAStopInThatFrameCancelsIt) {
    auto a = Banner("a", 0);
    a->Show(true, nullptr);
    manager->StartProcessing(true);
    // Ignored together with its flag: a still start would have left the scale at 1 after the
    // frame.
    manager->StartProcessing(false);
    EXPECT_TRUE(manager->IsStartPending());
    engine::Engine::Frame(0.01f);
    EXPECT_TRUE(Started());
    EXPECT_FALSE(manager->IsStartPending());
    EXPECT_LT(a->View()->Transform()->localScale().x, 1.0f) << "the first call's animated start stands";

    // The cancelled start must not come back in later frames, and a fresh start after it must work
    // as usual.
    manager->StopProcessing();
    manager->StartProcessing(false);
    manager->StopProcessing();
    EXPECT_FALSE(manager->IsStartPending());
    Step(0.1f);
    EXPECT_FALSE(Started());
    manager->StartProcessing(false);
    EXPECT_TRUE(manager->IsStartPending());
    engine::Engine::Frame(0.01f);
    EXPECT_TRUE(Started());
}

TEST_F(Manager, AnInactiveOrUninitializedManagerDoesNotStart) {
    area->SetActive(false);
    manager->StartProcessing(false);
    EXPECT_FALSE(manager->IsStartPending());
    area->SetActive(true);
    Step(0.1f);
    EXPECT_FALSE(Started());

    // This manager has no observer, layout settings or controllers yet, so the calls before
    // `Initialize` must pass without effect.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<zellbanners::SimpleBannersManager>();
    bare->StartProcessing(true);
    bare->StopProcessing();
    bare->OnOrientationChanged();
    bare->Dispose();
    EXPECT_FALSE(bare->IsStartPending());
    // Without a scroll controller the carousel still orders its banners.
    bare->Initialize(std::make_shared<Observer>(), nullptr);
    EXPECT_TRUE(bare->IsInitialized());
    engine::DestroyImmediate(bare->gameObject());
}

TEST_F(Manager, DisposeLetsGoOfTheObserverAndSurvivesALostScrollController) {
    Start(false);
    auto a = Banner("a", 0);
    a->Show(false, nullptr);
    // The frame lets the destroy take effect, so `Dispose` meets a scroll controller that is
    // already gone.
    engine::Destroy(scroller);
    engine::Engine::Frame(0.01f);
    manager->Dispose();
    // The second call finds everything released and must change nothing.
    manager->Dispose();
    EXPECT_TRUE(observer->Registry().empty());
    bool ran = false;
    // The test still holds the adapter, so it can be asked to show, but the request reaches no
    // listener and its callback stays unused.
    a->Show(true, [&ran] { ran = true; });
    EXPECT_FALSE(ran) << "nobody listens any more";
}

}  // namespace
}  // namespace zellbannerstest
