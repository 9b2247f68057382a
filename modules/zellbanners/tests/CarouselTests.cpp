/*
 * Checks how banners are ordered by their metadata, then drives a carousel built in a small engine
 * scene. Tests ask adapters to show, hide or destroy banners; the requests travel through the
 * shared observer to the manager, and the result is read back by name from the manager's shown
 * views. A start of processing takes effect only at the end of a frame, so tests that want
 * requests applied at once run a frame between the start and the first request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "modules/zellbanners/SimpleBannerActivityAdapter.hpp"
#include "modules/zellbanners/SimpleBannersManager.hpp"

namespace {

using zellbanners::SimpleBannerMetaData;

// The index is set by hand here, so ties can be tested without a carousel that places banners.
SimpleBannerMetaData Meta(int priority, std::optional<std::uint32_t> start, int index) {
    SimpleBannerMetaData meta(priority, false);
    meta.SetStartDate(start);
    meta.SetIndex(index);
    return meta;
}

TEST(BannerOrder, PriorityThenStartDateWhereBothHaveOneThenIndex) {
    struct Case {
        const char* name;
        SimpleBannerMetaData a;
        SimpleBannerMetaData b;
        bool aFirst;
    };
    // Each rule is tried against the ones below it. In the first row priority 1 beats 3 although
    // its start date (900 against 100) and its index (5 against 0) are both greater. With a start
    // date on one side only, dates are skipped and the index decides: 1 goes before 2. The last
    // row keeps the predicate strict, as a sorting predicate must answer false for equal elements.
    const std::vector<Case> cases = {
        {"lower priority first", Meta(1, 900, 5), Meta(3, 100, 0), true},
        {"higher priority later", Meta(3, 100, 0), Meta(1, 900, 5), false},
        {"same priority, earlier start first", Meta(3, 100, 9), Meta(3, 200, 0), true},
        {"same priority, later start later", Meta(3, 200, 0), Meta(3, 100, 9), false},
        {"one start date missing: index", Meta(3, std::nullopt, 1), Meta(3, 100, 2), true},
        {"the other missing: index", Meta(3, 100, 2), Meta(3, std::nullopt, 1), false},
        {"same start: index", Meta(3, 100, 1), Meta(3, 100, 2), true},
        {"no dates: index", Meta(0, std::nullopt, 4), Meta(0, std::nullopt, 3), false},
        {"a banner never stands before itself", Meta(2, 5, 1), Meta(2, 5, 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SimpleBannerMetaData::ShowsBefore(c.a, c.b), c.aFirst);
    }
}

class Carousel : public ::testing::Test {
protected:
    // Engine state is global, so it is reset before the scene is built; otherwise objects of an
    // earlier test could still be in it.
    Carousel() {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        auto* area = engine::GameObject::Create("Banners");
        area->AddComponent<engine::RectTransform>();
        content = engine::GameObject::Create("Content", area);
        auto* contentRect = content->AddComponent<engine::RectTransform>();
        auto* scroll = area->AddComponent<engine::ScrollRect>();
        scroll->SetContent(contentRect);
        manager = area->AddComponent<zellbanners::SimpleBannersManager>();
        manager->_scrollRect = scroll;
        // The default member initializers have already run when this body starts, so the observer
        // exists here although it is declared further down.
        manager->Initialize(observer, nullptr);
    }
    // This body runs before the members are destroyed, so the observer is still alive while the
    // engine resets and the scene goes away.
    ~Carousel() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
    }

    // Registers a banner without showing it: the caller still has to call Show on the returned
    // adapter. The object gets the given name because the tests identify banners by it.
    std::shared_ptr<zellbanners::SimpleBannerActivityAdapter> Add(const std::string& name, int priority,
                                                                  std::optional<std::uint32_t> start = std::nullopt) {
        auto* object = engine::GameObject::Create(name, content);
        object->AddComponent<engine::RectTransform>();
        auto* view = object->AddComponent<zellbanners::SimpleBannerView>();
        SimpleBannerMetaData meta(priority, start.has_value());
        meta.SetStartDate(start);
        view->Initialize(meta);
        auto adapter = std::make_shared<zellbanners::SimpleBannerActivityAdapter>(view);
        observer->Register(adapter);
        return adapter;
    }
    // Keeps the manager's order, so comparing the result checks the sequence as well as the
    // membership.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (auto* view : manager->ShownViews()) names.push_back(view->gameObject()->name());
        return names;
    }
    // Work put off to the end of the frame, such as a start of processing or the removal of a
    // destroyed view, is done when this returns.
    static void Frame() { engine::Engine::Frame(1.0f / 60); }

    std::shared_ptr<zellbanners::SimpleBannersActivityObserver> observer =
        std::make_shared<zellbanners::SimpleBannersActivityObserver>();
    // Plain pointers into the engine's scene; they must not be used after the engine is reset.
    engine::GameObject* content = nullptr;
    zellbanners::SimpleBannersManager* manager = nullptr;
};

TEST_F(Carousel, ShownBannersAreLaidOutInTheContentByTheirMetaData) {
    // Priority puts D (1) first and A (5) last. B, C and E share 3: C's start date 100 goes before
    // B's 200, while E has no date, so its place against those two comes from the index.
    auto a = Add("A", 5);
    auto b = Add("B", 3, 200);
    auto c = Add("C", 3, 100);
    auto d = Add("D", 1);
    auto e = Add("E", 3);
    manager->StartProcessing(false);
    Frame();
    for (const auto& adapter : {a, b, c, d, e}) adapter->Show(false, nullptr);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"D", "C", "B", "E", "A"}));
    // The order must also be that of the content's children, not just of the manager's own list.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(content->GetChild(i)->name(), Shown()[i]);
    // The banner at the start holds the focus.
    EXPECT_TRUE(d->IsFocus());
    EXPECT_FALSE(a->IsFocus() || b->IsFocus() || c->IsFocus() || e->IsFocus());

    bool hidden = false;
    // No frame runs between this call and the checks, so even an animated hide must finish, call
    // back and hand the focus to the next banner before it returns.
    d->Hide(true, [&hidden] { hidden = true; });
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(d->View()->gameObject()->activeSelf());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"C", "B", "E", "A"}));
    EXPECT_FALSE(d->IsFocus());
    EXPECT_TRUE(c->IsFocus());
}

TEST_F(Carousel, ShowsWaitForProcessingAndGoOutTogetherAfterOneEndOfFrame) {
    for (bool startAnimated : {true, false}) {
        SCOPED_TRACE(startAnimated ? "animated start" : "still start");
        // The second pass finds the manager still processing from the first, and without this stop
        // its shows would apply at once instead of waiting.
        manager->StopProcessing();
        auto first = Add("First", 1);
        auto second = Add("Second", 2);
        int done = 0;
        first->Show(true, [&done] { ++done; });
        second->Show(true, [&done] { ++done; });
        EXPECT_TRUE(Shown().empty());
        manager->StartProcessing(startAnimated);
        EXPECT_TRUE(Shown().empty()) << "not before the end of the frame";
        Frame();
        EXPECT_EQ(Shown(), (std::vector<std::string>{"First", "Second"}));
        EXPECT_EQ(done, 2);
        // The flag of the start overrides that of the waiting requests: both asked for an animated
        // show, yet a start with false shows them without animation.
        EXPECT_EQ(manager->ShownAnimated(first.get()), startAnimated);
        // Once processing, a request applies at once with its own flag.
        first->Hide(false, nullptr);
        first->Show(true, nullptr);
        EXPECT_EQ(manager->ShownAnimated(first.get()), true);
        // Both banners are destroyed and a frame is run so that the next pass begins with an empty
        // carousel.
        first->DoDestroy();
        second->DoDestroy();
        Frame();
    }
}

TEST_F(Carousel, AStartOnAnInactiveCarouselWaitsUntilItIsActive) {
    auto banner = Add("Banner", 1);
    banner->Show(true, nullptr);
    manager->gameObject()->SetActive(false);
    manager->StartProcessing(true);
    // A frame that passes while the carousel is inactive does not complete the start. Activation
    // arms it again, and one more frame is needed after that.
    Frame();
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(manager->IsProcessing());
    manager->gameObject()->SetActive(true);
    EXPECT_TRUE(Shown().empty()) << "not before the end of the frame";
    Frame();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Banner"});
    // The waiting start kept its animated flag across the inactive time.
    EXPECT_EQ(manager->ShownAnimated(banner.get()), true);
}

TEST_F(Carousel, AHideWhilePausedDropsTheWaitingShow) {
    auto banner = Add("Banner", 1);
    banner->Show(true, nullptr);
    // The hide comes before processing starts, so it has to cancel the queued show rather than act
    // on a visible banner.
    banner->Hide(false, nullptr);
    manager->StartProcessing(true);
    Frame();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Carousel, DestroyedAndUnregisteredBannersLeaveTheCarousel) {
    auto kept = Add("Kept", 2);
    auto destroyed = Add("Destroyed", 1);
    auto unregistered = Add("Unregistered", 0);
    manager->StartProcessing(false);
    Frame();
    for (const auto& adapter : {kept, destroyed, unregistered}) adapter->Show(false, nullptr);
    int destroyRequests = 0;
    auto token = destroyed->OnDestroyRequest.Connect([&destroyRequests](auto*) { ++destroyRequests; });
    destroyed->DoDestroy();
    EXPECT_EQ(destroyRequests, 1);
    EXPECT_TRUE(observer->Unregister(unregistered.get()));
    // The first call already removed this adapter, and Kept is still registered, so the repeated
    // call finds nothing to remove and returns false.
    EXPECT_FALSE(observer->Unregister(unregistered.get()));
    // Both banners have left the list before a frame has run; only the destroyed view itself lasts
    // until the frame ends.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Kept"});
    Frame();
    EXPECT_EQ(destroyed->View(), nullptr) << "the view is gone at the end of the frame";
    // What an unregistered banner asks for no longer reaches the carousel.
    unregistered->Hide(false, nullptr);
    unregistered->Show(false, nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Kept"});
}

TEST_F(Carousel, AfterDisposeNothingReachesTheCarousel) {
    auto banner = Add("Banner", 1);
    manager->Dispose();
    // Calls on a disposed manager must be harmless, including a start, a stop, an orientation
    // change and a second Dispose.
    manager->StartProcessing(true);
    Frame();
    banner->Show(true, nullptr);
    EXPECT_TRUE(Shown().empty());
    manager->OnOrientationChanged();
    manager->StopProcessing();
    manager->Dispose();
    // Registering twice is one banner; a new observer takes its registered banners along.
    auto other = std::make_shared<zellbanners::SimpleBannersActivityObserver>();
    other->Register(banner);
    other->Register(banner);
    EXPECT_EQ(other->Adapters().size(), 1u);
    // Initialize works again after Dispose. The banner was registered with the new observer before
    // this call, so the show below arrives only if the manager picks up existing adapters as well
    // as later ones.
    manager->Initialize(other, nullptr);
    manager->StartProcessing(false);
    Frame();
    banner->Show(false, nullptr);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Banner"});
}

}  // namespace
