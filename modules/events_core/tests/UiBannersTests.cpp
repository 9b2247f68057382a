/*
 * Checks how event banners travel from the event types through an adapter to a client that
 * creates, shows and destroys their views. Fake types raise show and hide requests or list visible
 * banners; the adapter merges them, and the client asks the test's factory for a holder for each
 * banner it is going to show. The tests step the engine to follow the holder's fade, because
 * subscribing and destroying depend on when it ends. The client has to be shown before it reacts
 * to requests or to subscription calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/testing/UiTestDriver.hpp"
#include "modules/events_core/tests/support/EventsUiFakes.hpp"

namespace events_core {
namespace {

using namespace uitest;

class EventBanners : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Engine::SetRunning(true);
        engine::SceneManager::Register("Main", [] {});
        engine::SceneManager::LoadScene("Main");
        driver.Step();  // the scene loads, before anything is placed in it
        UiFakeTemplates::Register();
        // The adapter's callback below reads this member on each call, so a test can add types or
        // clear them after the adapter was built.
        types = {std::make_shared<UiFakeEventType>(101), std::make_shared<UiFakeEventType>(107)};
        host = std::make_shared<UiFakeHost>();
        host->adapter = std::make_shared<SubControllerBannersAdapter>([this] {
            std::vector<std::shared_ptr<IEventTypeController>> list(types.begin(), types.end());
            return std::optional(list);
        });
        host->adapter->Initialize();
        // The client is not handed a host, so the host has to be installed before the client is
        // created and shown.
        EventsUiHost::SetInstance(host);
        content = engine::GameObject::Create("Content");
        content->AddComponent<engine::RectTransform>();
        client = content->AddComponent<ClientEventsBannersController>();
        client->Initialize([this](std::uint32_t type, std::uint32_t id, std::uint32_t startDate) {
            // Calls arrive in the order in which the client builds its banners, so the recorded
            // dates show its sorting.
            asked.push_back(startDate);
            (void)type, (void)id;
            SimpleBannerHolder* made = nullptr;
            auto holder = MakeSimpleHolder(content, &made);
            // Kept as a reference that reads null once the holder is destroyed, which lets tests
            // check destruction without touching freed memory.
            holders.emplace_back(made);
            return holder;
        });
        driver.Step();
    }
    void TearDown() override {
        // The host is taken out before the engine is reset. One test also calls this pair of
        // methods itself, so both must work more than once on the same fixture.
        EventsUiHost::Reset();
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
    }

    static std::shared_ptr<BannerRequestMeta> Meta(std::uint32_t type, std::uint32_t id, std::uint32_t date) {
        return std::make_shared<BannerRequestMeta>(type, id, UiFakeTemplates::BannerTemplate(), date);
    }
    UiFakeEventBanner* Banner(std::uint32_t type, std::uint32_t id) const {
        // Null when the client shows no such banner or when its view is of another class, so tests
        // check the result before using it.
        return dynamic_cast<UiFakeEventBanner*>(client->Banner(type, id));
    }

    std::vector<std::shared_ptr<UiFakeEventType>> types;
    std::shared_ptr<UiFakeHost> host;
    engine::GameObject* content = nullptr;
    ClientEventsBannersController* client = nullptr;
    std::vector<std::uint32_t> asked;
    std::vector<engine::Ref<SimpleBannerHolder>> holders;
    engine::UiTestDriver driver;
};

TEST_F(EventBanners, TheAdapterRelaysEveryTypeAndListsOnlyEnabledTypesInOrder) {
    auto disabled = std::make_shared<UiFakeEventType>(108, false);
    types.push_back(disabled);
    // A separate adapter over the same types, so its subscription can be made twice without
    // touching the client's.
    SubControllerBannersAdapter adapter([this] {
        std::vector<std::shared_ptr<IEventTypeController>> list(types.begin(), types.end());
        list.insert(list.begin() + 1, nullptr);  // empty entries are skipped
        return std::optional(list);
    });
    adapter.Subscribe();
    adapter.Subscribe();  // a second subscription relays nothing twice
    std::vector<std::uint32_t> shown, hidden;
    adapter.BannerRequestShow.Add(
        [&](std::uint32_t type, std::uint32_t, std::uint32_t, const ui::WindowTemplate& view) {
            shown.push_back(type);
            EXPECT_EQ(view.name, UiFakeTemplates::Banner);
        });
    adapter.BannerRequestHide.Add([&](std::uint32_t type, std::uint32_t) { hidden.push_back(type); });
    for (const auto& type : types) {
        type->banners->BannerRequestShow(type->EventTypeId(), 1u, 5u, UiFakeTemplates::BannerTemplate());
        type->banners->BannerRequestHide(type->EventTypeId(), 1u);
    }
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{101, 107, 108})) << "disabled types are relayed too";
    EXPECT_EQ(hidden, (std::vector<std::uint32_t>{101, 107, 108}));

    // The null entry must be dropped. The banner of the disabled type has the earliest date, 5,
    // yet must be missing from the result, which leaves one banner each for 101 and 107.
    types[1]->banners->visible = {Meta(107, 2, 20), nullptr};
    types[0]->banners->visible = {Meta(101, 1, 10)};
    disabled->banners->visible = {Meta(108, 3, 5)};
    const auto visible = adapter.GetVisibleBanners();
    ASSERT_TRUE(visible);
    ASSERT_EQ(visible->size(), 2u);
    EXPECT_EQ((*visible)[0]->EventType, 101u);
    EXPECT_EQ((*visible)[1]->EventType, 107u);

    SubControllerBannersAdapter none(
        [] { return std::optional<std::vector<std::shared_ptr<IEventTypeController>>>(); });
    none.Subscribe();
    // A callback without a list is passed on as no value, which is different from a list without
    // banners; subscribing must cope with it too.
    EXPECT_FALSE(none.GetVisibleBanners());
}

TEST_F(EventBanners, ShowsTheVisibleBannersByStartDateOnceTheFrameworkIsReady) {
    // Dates are out of order within one type and interleaved across both, so only a sort over the
    // merged list gives 100, 200, 300.
    types[0]->banners->visible = {Meta(101, 3, 300), Meta(101, 1, 100)};
    types[1]->banners->visible = {Meta(107, 2, 200)};
    host->initialized = false;
    client->OnShow();
    // A show that comes too early is not remembered: OnShow has to be called again once the host
    // is initialized.
    EXPECT_FALSE(client->IsShown());
    EXPECT_TRUE(asked.empty()) << "nothing before the framework is initialized";

    host->initialized = true;
    std::vector<std::uint32_t> announced;
    client->OnBannerShown.Add([&](std::uint32_t, std::uint32_t, std::uint32_t date, const auto& holder) {
        announced.push_back(date);
        EXPECT_NE(holder, nullptr);
    });
    client->OnShow();
    EXPECT_TRUE(client->IsShown());
    EXPECT_EQ(asked, (std::vector<std::uint32_t>{100, 200, 300}));
    // No frame has run since OnShow, so an announcement that waited for the fade would be missing
    // here.
    EXPECT_EQ(announced, asked) << "announced as each show starts, before its animation";
    ASSERT_NE(Banner(107, 2), nullptr);
    EXPECT_EQ(Banner(107, 2)->EventId(), 2u);
    EXPECT_EQ(Banner(107, 2)->focusCalls, 1) << "configured with the holder's focus once";
}

TEST_F(EventBanners, AnEmptyOrAbsentListDestroysEveryShownBannerAtOnce) {
    for (const bool absent : {false, true}) {
        SCOPED_TRACE(absent ? "absent list" : "empty list");
        TearDown();
        // The framework runs SetUp once per test, so the second round rebuilds the fixture by
        // hand; this also brings back the types that the absent case clears.
        SetUp();
        types[0]->banners->visible = {Meta(101, 1, 10), Meta(101, 2, 20)};
        client->OnShow();
        client->OnSubscribe();
        // Longer than the fade, so the banner is fully shown and subscribed before the list
        // disappears.
        driver.StepSeconds(0.6f);
        auto* first = Banner(101, 1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->subscribes, 1);
        client->OnHide();
        types[0]->banners->visible.clear();
        if (absent) types.clear();
        client->OnShow();
        EXPECT_EQ(client->ShownCount(), 0u);
        // Read before the next step, because the view can still be reached until the frame
        // completes the destruction.
        EXPECT_EQ(first->unsubscribes, 0) << "no unsubscribe and no hide animation";
        driver.Step();
        for (const auto& holder : holders) EXPECT_EQ(holder.Get(), nullptr) << "every holder destroyed";
        EXPECT_EQ(content->childCount(), 0u);
    }
}

TEST_F(EventBanners, TheHolderFadesInOnItsFirstShowAndJumpsLater) {
    client->OnShow();
    client->OnSubscribe();
    types[0]->banners->BannerRequestShow(101u, 1u, 10u, UiFakeTemplates::BannerTemplate());
    ASSERT_EQ(holders.size(), 1u);
    auto* group = holders[0]->_canvasGroup.Get();
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    // About half of the fade; the wide bounds avoid depending on the exact curve. After 0.55 s in
    // all it has ended, and only then does the banner subscribe.
    driver.StepSeconds(0.25f);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.8f);
    EXPECT_EQ(Banner(101, 1)->subscribes, 0) << "subscribed when the fade ends";
    driver.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_EQ(Banner(101, 1)->subscribes, 1);

    // A repeated request keeps the one view and replays its show, which no longer fades.
    int announced = 0;
    client->OnBannerShown.Add([&](auto, auto, auto, const auto&) { ++announced; });
    // Lowered by hand so that the jump is visible: without a frame in between, the repeated show
    // has to set it back to 1.
    group->SetAlpha(0.3f);
    types[0]->banners->BannerRequestShow(101u, 1u, 10u, UiFakeTemplates::BannerTemplate());
    EXPECT_EQ(holders.size(), 1u);
    EXPECT_EQ(client->ShownCount(), 1u);
    EXPECT_EQ(Banner(101, 1)->shows, 2);
    EXPECT_EQ(announced, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(EventBanners, AHideDuringTheFadeNeverSubscribesAndDestroysTheHolderAfterItsFadeOut) {
    client->OnShow();
    client->OnSubscribe();
    types[0]->banners->BannerRequestShow(101u, 1u, 10u, UiFakeTemplates::BannerTemplate());
    auto* banner = Banner(101, 1);
    driver.StepSeconds(0.2f);
    types[0]->banners->BannerRequestHide(101u, 1u);
    // The client forgets the banner as soon as the hide arrives, while its holder lives on until
    // the fade out ends.
    EXPECT_EQ(client->ShownCount(), 0u);
    driver.StepSeconds(0.3f);
    ASSERT_NE(holders[0].Get(), nullptr) << "still fading out";
    EXPECT_LT(holders[0]->_canvasGroup->alpha(), 0.5f);
    driver.StepSeconds(0.6f);
    EXPECT_EQ(holders[0].Get(), nullptr);
    EXPECT_EQ(content->childCount(), 0u);
    (void)banner;
    // A hide for a banner that is not shown is ignored.
    types[0]->banners->BannerRequestHide(101u, 9u);
}

TEST_F(EventBanners, SubscriptionFollowsTheHostOnlyWhileShown) {
    // This call is dropped, not saved for later: the banner shown afterwards still has 0
    // subscribes until OnSubscribe comes again.
    client->OnSubscribe();
    EXPECT_FALSE(client->IsSubscribed()) << "not shown: nothing";
    types[0]->banners->visible = {Meta(101, 1, 10)};
    client->OnShow();
    driver.StepSeconds(0.6f);
    auto* banner = Banner(101, 1);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->subscribes, 0) << "a show alone does not subscribe";
    client->OnSubscribe();
    EXPECT_EQ(banner->subscribes, 1);
    // Repeating the call must not subscribe the banner a second time.
    client->OnSubscribe();
    EXPECT_EQ(banner->subscribes, 1);
    client->OnUnsubscribe();
    EXPECT_EQ(banner->unsubscribes, 1);

    // Hidden, the host hears no more requests; shown again it does.
    client->OnHide();
    // A request raised while hidden is lost, not queued, so the same request has to be raised
    // again after OnShow.
    types[1]->banners->BannerRequestShow(107u, 2u, 20u, UiFakeTemplates::BannerTemplate());
    EXPECT_EQ(Banner(107, 2), nullptr);
    client->OnShow();
    types[1]->banners->BannerRequestShow(107u, 2u, 20u, UiFakeTemplates::BannerTemplate());
    EXPECT_NE(Banner(107, 2), nullptr);

    // A template without a banner view shows nothing and gives its slot back.
    const std::size_t before = holders.size();
    // The factory still runs, so one more holder is recorded. With no view to put in it, the
    // client destroys that holder, and it is gone after the next step.
    types[1]->banners->BannerRequestShow(107u, 3u, 30u, ui::WindowTemplate::Of<UiFakeEventBanner>("NoSuchTemplate"));
    EXPECT_EQ(Banner(107, 3), nullptr);
    EXPECT_EQ(holders.size(), before + 1);
    driver.Step();
    EXPECT_EQ(holders.back().Get(), nullptr);

    // Destroyed, the host leaves the adapter.
    engine::DestroyImmediate(content);
    // Destruction was immediate, so the handler must already be gone without a frame; a handler
    // left behind would call into a destroyed client.
    EXPECT_TRUE(host->adapter->BannerRequestShow.Empty());
}

}  // namespace
}  // namespace events_core
