/*
 * Runs the menu's banner host against a carousel built by hand, with fake banners behind resource
 * templates. Show and hide calls go from the host through the feature controllers to one shared
 * activity observer; the fakes and the fixture's listeners on that observer write into a single
 * journal, so a test can compare the exact order of calls. Event banners take another road: a fake
 * events host whose adapter reads the fixture's event types. A test registers providers first,
 * then calls CreateBanners, then starts processing, and steps frames itself because queued
 * requests and animations need them to finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/UI/Banners/DcBannersControllerProvider.hpp"
#include "game/UI/Banners/EventsCoreBannersControllerProvider.hpp"
#include "game/UI/Banners/MainMenuBannersController.hpp"
#include "game/UI/Banners/TournamentsBannersControllerProvider.hpp"
#include "modules/core/Contexts/AssetContext.hpp"
#include "modules/core/Contexts/ProjectContext.hpp"
#include "modules/events_core/tests/support/EventsUiFakes.hpp"
#include "modules/zellbanners/FocusControl/SimpleBannerFocusStateController.hpp"

namespace gametest {
namespace {

using Journal = std::vector<std::string>;

// The daily challenge's banner: what the carousel's controller asked of it.
class FakeDcBanner final : public game::DailyChallengeAbstractBanner {
public:
    // Static because the template's factory makes the banner and a test has no instance to hand a
    // journal to. The fixture points it at its own journal and clears it again before that journal
    // dies.
    static inline Journal* journal = nullptr;
    engine::RectTransform* ContentParent() override { return nullptr; }
    engine::RectTransform* ButtonRect() override { return nullptr; }
    void UpdateView() override {}
    void OnInitialize() override { Note("OnInitialize"); }
    void Subscribe() override { Note("Subscribe"); }
    void Unsubscribe() override { Note("Unsubscribe"); }
    void Show() override { Note("Show"); }
    void Hide() override { Note("Hide"); }

private:
    // Writes nothing while no journal is set, so calls made during teardown go nowhere. The prefix
    // keeps this fake's entries apart from the tournaments' ones: Show becomes "dc Show".
    static void Note(const char* call) {
        if (journal) journal->push_back(std::string("dc ") + call);
    }
};

// The tournaments' banner: active whenever it is shown and allowed.
class FakeTournamentsBanner final : public game::TournamentsBanner {
public:
    static inline Journal* journal = nullptr;

protected:
    // The template carries no TournamentsBannerView, so the banner makes one on a child object and
    // adopts it before noting the call.
    void OnInitialize() override {
        auto* view = engine::GameObject::Create("View", gameObject());
        view->AddComponent<engine::RectTransform>();
        AdoptView(view->AddComponent<game::TournamentsBannerView>());
        Note("OnInitialize");
    }
    void OnBecomeVisible() override {}
    void OnSubscribe() override { Note("Subscribe"); }
    void OnUnsubscribe() override { Note("Unsubscribe"); }
    void OnFocused() override {}
    // Acts only when the banner is both shown and allowed; otherwise the state stays as it was. A
    // show while the banner is disallowed therefore makes no request, and allowing it later does.
    void UpdateBannerState() override {
        if (IsShown() && IsBannerAllowed()) SetBannerState(uielements::BannerState::Active, true, nullptr);
    }

private:
    static void Note(const char* call) {
        if (journal) journal->push_back(std::string("tournaments ") + call);
    }
};

// Builds a template's skeleton: a root, which has the carousel's view only if withView is set, and
// a child that must be called "Content" because FeatureBanner finds it by that name.
engine::GameObject* BannerObject(const char* name, bool withView) {
    auto* root = engine::GameObject::Create(name);
    root->AddComponent<engine::RectTransform>();
    if (withView) root->AddComponent<zellbanners::SimpleBannerView>();
    auto* content = engine::GameObject::Create("Content", root);
    content->AddComponent<engine::RectTransform>();
    return root;
}

// Puts the feature's component on the Content child while the carousel's view sits on the root, so
// a controller has to look below the root to find its banner.
template <class TBanner>
engine::GameObject* FeatureBanner(const char* name, bool withView) {
    auto* root = BannerObject(name, withView);
    root->FindChild("Content")->AddComponent<TBanner>();
    return root;
}

// Binds the very observer the fixture listens to. With a different instance the banners would
// still register somewhere, but no request would reach the journal.
class ObserverContext final : public core::AssetContext {
public:
    explicit ObserverContext(std::shared_ptr<zellbanners::SimpleBannersActivityObserver> observer)
        : observer_(std::move(observer)) {}

protected:
    void InitContainer() override { Bind<zellbanners::SimpleBannersActivityObserver>(observer_); }

private:
    std::shared_ptr<zellbanners::SimpleBannersActivityObserver> observer_;
};

// Binds nothing; the one binding the fixture makes itself is the observer, in ObserverContext.
class EmptyProjectContext final : public core::ProjectContext {
protected:
    void InitContainer() override {}
};

class MenuBanners : public ::testing::Test {
protected:
    // The resets come first so that engine objects and contexts of an earlier test do not reach
    // this one. Templates, the events host and the observer's context are all in place before the
    // menu's host is made, and a test can call CreateBanners straight away.
    MenuBanners() {
        engine::Engine::Reset();
        core::ProjectContext::ResetForTests();
        engine::Engine::SetRunning(true);
        engine::Resources::RegisterTemplate("ProjectContext", [] {
            auto* object = engine::GameObject::Create("ProjectContext");
            object->AddComponent<EmptyProjectContext>();
            return object;
        });
        engine::Resources::RegisterTemplate("DcBanner", [] { return FeatureBanner<FakeDcBanner>("DcBanner", true); });
        engine::Resources::RegisterTemplate(
            "TournamentsBanner", [] { return FeatureBanner<FakeTournamentsBanner>("TournamentsBanner", true); });
        engine::Resources::RegisterTemplate("EventContainer", [] { return BannerObject("EventContainer", true); });
        // The events framework as the banners host finds it: event types with their banners.
        events_core::uitest::UiFakeTemplates::Register();
        // Reads eventTypes each time the adapter asks, through the captured fixture. The list is
        // copied element by element because a vector of pointers to the fake type does not convert
        // to a vector of pointers to the interface.
        eventsHost->adapter = std::make_shared<events_core::SubControllerBannersAdapter>([this] {
            return std::optional(
                std::vector<std::shared_ptr<events_core::IEventTypeController>>{eventTypes.begin(), eventTypes.end()});
        });
        eventsHost->adapter->Initialize();
        events_core::EventsUiHost::SetInstance(eventsHost);
        FakeDcBanner::journal = &journal;
        FakeTournamentsBanner::journal = &journal;
        observerContext = core::AssetContext::Create<ObserverContext>(observer);
        observerContext->Initialize();
        // Journals a request when it is made and not when its animation ends, which is why tests
        // can check entries without running a frame. The connection is kept in requests until the
        // destructor drops it, since the callback uses the fixture.
        requests.push_back(observer->ShowRequest.Connect([this](auto* adapter, bool animated, auto) {
            journal.push_back("show " + Name(adapter) + (animated ? " animated" : " still"));
        }));
        requests.push_back(observer->HideRequest.Connect([this](auto* adapter, bool animated, auto) {
            journal.push_back("hide " + Name(adapter) + (animated ? " animated" : " still"));
        }));

        auto* menu = engine::GameObject::Create("Menu");
        menu->AddComponent<engine::RectTransform>();
        auto* area = engine::GameObject::Create("Banners", menu);
        area->AddComponent<engine::RectTransform>();
        content = engine::GameObject::Create("BannersContent", area);
        auto* contentRect = content->AddComponent<engine::RectTransform>();
        area->GetComponent<engine::RectTransform>()->SetSizeDelta({400, 200});
        // Anchored to the area's left edge and stretched over its full height, with the pivot on
        // the left, so a wider content grows to the right and scrolling moves it toward negative
        // x.
        contentRect->SetAnchorMin({0, 0});
        contentRect->SetAnchorMax({0, 1});
        contentRect->SetPivot({0, 0.5f});
        auto* scroll = area->AddComponent<engine::ScrollRect>();
        scroll->SetContent(contentRect);
        scroll->SetVertical(false);
        auto* scroller = area->AddComponent<zellbanners::BannersScrollController>();
        // The objects are built in code, so the references between scroll, scroller, focus and
        // manager are set by hand.
        scroller->_scrollRect = scroll;
        auto* focus = area->AddComponent<zellbanners::SimpleBannerFocusStateController>();
        manager = area->AddComponent<zellbanners::SimpleBannersManager>();
        manager->_scrollController = scroller;
        manager->_focusController = focus;
        // One banner across the whole strip: the first one holds the focus.
        zellbanners::BannersLayoutSettings one;
        // The preferred width of 400 equals the width given to the area above, so a second banner
        // has no room beside the first. The focus tests rely on this.
        one._referencedBannersCount = 1;
        one._preferredSize = {400, 150};
        // The same settings fill all three device slots, so the device kind cannot change a
        // result. The manager is given the address of the fixture's member, which therefore has to
        // outlive its use there.
        layout = zellbanners::DeviceSpecificBannersLayoutSettings(one, one, one);
        manager->_layoutSettings = &layout;
        host = menu->AddComponent<game::MainMenuBannersController>();
        host->_bannersManager = manager;
    }
    // Callbacks go before objects: the events host, the listeners and both static journals are
    // cleared first, so whatever banners call while the engine is reset is not recorded. The
    // observer's context is released only after the engine's objects.
    ~MenuBanners() override {
        events_core::EventsUiHost::Reset();
        requests.clear();
        FakeDcBanner::journal = nullptr;
        FakeTournamentsBanner::journal = nullptr;
        engine::Engine::Reset();
        engine::Engine::SetRunning(false);
        observerContext.reset();
        core::ProjectContext::ResetForTests();
    }

    // Names the banner by the object that carries its view, the template's root. A view that has
    // already been destroyed reads as "gone" and is not dereferenced.
    static std::string Name(const zellbanners::SimpleBannersActivityObserver::Adapter* adapter) {
        auto* view = adapter->View();
        return view ? view->gameObject()->name() : "gone";
    }
    // The framework's notice of a running event's banner: listed as visible, and shown at once
    // while the banners are.
    void AddEventBanner(std::uint32_t type, std::uint32_t id, std::uint32_t startDate) {
        // Types count from 1, so type 1 is eventTypes[0] and only 1 to 3 are valid; a type of 0
        // would wrap around to a huge index.
        auto& banners = eventTypes[type - 1]->banners;
        banners->visible.push_back(std::make_shared<events_core::BannerRequestMeta>(
            type, id, events_core::uitest::UiFakeTemplates::BannerTemplate(), startDate));
        // Sent after the list is filled, so a receiver that reads the visible list on this notice
        // already finds the banner in it.
        banners->BannerRequestShow(type, id, startDate, events_core::uitest::UiFakeTemplates::BannerTemplate());
    }
    // The framework's notice that an event ended.
    void RemoveEventBanner(std::uint32_t type, std::uint32_t id) {
        auto& banners = eventTypes[type - 1]->banners;
        // The type has already picked the list, so the event's id alone is enough to find the
        // entry. The list is updated before the notice, as when adding.
        std::erase_if(banners->visible, [id](const auto& meta) { return meta->EventId == id; });
        banners->BannerRequestHide(type, id);
    }
    void Register(std::shared_ptr<game::IBannersControllerProvider> provider) {
        registry->Register(std::move(provider));
    }
    // The order of these calls becomes the order of the host's Banners(). It is not the order on
    // the strip, which follows the priorities.
    void RegisterAll() {
        Register(std::make_shared<game::DcBannersControllerProvider>(2, "DcBanner"));
        Register(std::make_shared<game::TournamentsBannersControllerProvider>(5, "TournamentsBanner"));
        Register(std::make_shared<game::EventsCoreBannersControllerProvider>("EventContainer"));
    }
    // The carousel starts at the end of the frame and then takes requests as they come.
    void Process() {
        host->StartProcessing(false);
        engine::Engine::Frame(1.0f / 60);
    }
    // Lets every queued request and animation run out.
    static void Settle() {
        // 600 frames of 1/60 s are ten simulated seconds, far more than one request needs, at the
        // cost of no real waiting.
        for (int i = 0; i < 600; ++i) engine::Engine::Frame(1.0f / 60);
    }
    // A manager that has no strategy counts as not processing, so this can be asked before the
    // start and after an unload.
    bool IsProcessing() const { return manager->ActivityStrategy && manager->ActivityStrategy->IsProcessingStarted(); }
    // Looks the controller up by its type. The check inside is not fatal: when there is no such
    // controller the test goes on with a null pointer.
    template <class T>
    std::shared_ptr<T> Get() {
        std::shared_ptr<T> controller;
        EXPECT_TRUE(host->TryGetController(controller));
        return controller;
    }
    // Lists the strip from first to last, and is empty while there is no order provider. Event
    // banners share one object name, so the start date is added to tell them apart:
    // "EventContainer 100" beside a plain "DcBanner".
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        if (!manager->OrderProvider) return names;
        for (const auto& view : manager->OrderProvider->Order()) {
            const auto* meta = view->MetaData();
            names.push_back(view->gameObject()->name() +
                            (meta->StartDate() ? " " + std::to_string(*meta->StartDate()) : std::string()));
        }
        return names;
    }

    // Declared first and so destroyed last, after the other members whose callbacks write into it.
    Journal journal;
    std::shared_ptr<zellbanners::SimpleBannersActivityObserver> observer =
        std::make_shared<zellbanners::SimpleBannersActivityObserver>();
    std::shared_ptr<ObserverContext> observerContext;
    // Each type's number is its position plus one; AddEventBanner and RemoveEventBanner index by
    // that.
    std::vector<std::shared_ptr<events_core::uitest::UiFakeEventType>> eventTypes{
        std::make_shared<events_core::uitest::UiFakeEventType>(1),
        std::make_shared<events_core::uitest::UiFakeEventType>(2),
        std::make_shared<events_core::uitest::UiFakeEventType>(3)};
    std::shared_ptr<events_core::uitest::UiFakeHost> eventsHost = std::make_shared<events_core::uitest::UiFakeHost>();
    std::vector<base::ScopedConnection> requests;
    std::shared_ptr<game::BannersProviderController> registry = std::make_shared<game::BannersProviderController>();
    engine::GameObject* content = nullptr;
    zellbanners::SimpleBannersManager* manager = nullptr;
    zellbanners::DeviceSpecificBannersLayoutSettings layout;
    game::MainMenuBannersController* host = nullptr;
};

TEST_F(MenuBanners, WithNoProviderTheCarouselIsReadyAndEmptyAndEveryCallDoesNothing) {
    // An empty registry and a null one have to come to the same result: no banners and no error.
    host->CreateBanners(registry);
    host->CreateBanners(nullptr);
    EXPECT_TRUE(host->Banners().empty());
    host->ShowBanners(true);
    host->Subscribe();
    Process();
    host->HideBanners();
    host->Unsubscribe();
    host->OnOrientationChanged();
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(journal.empty());
    // Starts out non-null on purpose: a failed lookup has to clear the caller's pointer, not just
    // return false.
    std::shared_ptr<game::DcBannersController> dc = std::make_shared<game::DcBannersController>(0, "DcBanner");
    EXPECT_FALSE(host->TryGetController(dc));
    EXPECT_EQ(dc, nullptr);
    host->OnUnload();
    EXPECT_FALSE(IsProcessing());
}

TEST_F(MenuBanners, WithoutACarouselManagerTheProcessingCallsDoNothing) {
    RegisterAll();
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed manager" : "no manager");
        auto* bare = engine::GameObject::Create("BareMenu")->AddComponent<game::MainMenuBannersController>();
        if (destroyed) {
            auto* gone = engine::GameObject::Create("Gone")->AddComponent<zellbanners::SimpleBannersManager>();
            // Taken while the component is alive and destroyed afterwards, so the host holds a
            // reference to a dead object, which is a different case from one that was never set.
            bare->_bannersManager = gone;
            engine::DestroyImmediate(gone->gameObject());
        }
        // Both rounds share one registry and still get three banners each, because providers make
        // new controllers on every request.
        bare->CreateBanners(registry);
        EXPECT_EQ(bare->Banners().size(), 3u) << "the banners exist, with nowhere to go";
        bare->StartProcessing(true);
        bare->PauseProcessing();
        bare->ShowBanners();
        bare->OnOrientationChanged();
        // OnUnload comes after Dispose here, so it also has to cope with a host that is already
        // disposed.
        bare->Dispose();
        bare->OnUnload();
    }
}

TEST_F(MenuBanners, BannersAreMadeInProviderOrderAndStartHiddenWithoutAnimation) {
    RegisterAll();
    host->CreateBanners(registry);
    ASSERT_EQ(host->Banners().size(), 3u);
    EXPECT_NE(std::dynamic_pointer_cast<game::DcBannersController>(host->Banners()[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<game::TournamentsBannersController>(host->Banners()[1]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<game::EventsCoreBannersController>(host->Banners()[2]), nullptr);
    // Each of the two features initializes its banner and then asks for a hide. The events
    // controller leaves no entry because no event has a banner yet; for the same reason the
    // observer below holds two adapters for three controllers.
    EXPECT_EQ(journal, (Journal{"dc OnInitialize", "hide DcBanner still", "tournaments OnInitialize",
                                "hide TournamentsBanner still"}));
    EXPECT_EQ(observer->Registry().size(), 2u);
    EXPECT_TRUE(Get<game::TournamentsBannersController>()->Controller()->IsBannerAllowed());
    // The 2 given to the provider in RegisterAll arrives as the banner's place in the order.
    EXPECT_EQ(Get<game::DcBannersController>()->ActivityAdapter()->MetaData()->OrderPriority(), 2);
    EXPECT_FALSE(Get<game::DcBannersController>()->ActivityAdapter()->MetaData()->SupportsWasShownBefore());
    Process();
    EXPECT_TRUE(Shown().empty());
    // The request was journaled at creation, but the banner's own Hide was not in the list
    // compared above; it comes with the first frame after the start.
    EXPECT_EQ(journal.back(), "dc Hide") << "a hide of a banner never shown waits for the carousel to start";

    // Every request for a controller makes a new one.
    const auto& provider = registry->GetProviders().front();
    EXPECT_NE(provider->ProvideBannersController(), provider->ProvideBannersController());
}

TEST_F(MenuBanners, ATemplateWithoutTheFeaturesComponentOrTheCarouselsViewThrows) {
    // Each feature gets two broken templates: one has the carousel's view but not the feature's
    // component, the other has the component but not the view. Both have to end in the same
    // message.
    engine::Resources::RegisterTemplate("NoDc", [] { return BannerObject("NoDc", true); });
    engine::Resources::RegisterTemplate("DcNoView", [] { return FeatureBanner<FakeDcBanner>("DcNoView", false); });
    engine::Resources::RegisterTemplate("NoTournaments", [] { return BannerObject("NoTournaments", true); });
    engine::Resources::RegisterTemplate(
        "TournamentsNoView", [] { return FeatureBanner<FakeTournamentsBanner>("TournamentsNoView", false); });
    struct Case {
        std::shared_ptr<game::IBannersControllerProvider> provider;
        const char* message;
    };
    const std::vector<Case> cases = {
        {std::make_shared<game::DcBannersControllerProvider>(1, "NoDc"), "Issue occured with Dc Banner template"},
        {std::make_shared<game::DcBannersControllerProvider>(1, "DcNoView"), "Issue occured with Dc Banner template"},
        {std::make_shared<game::TournamentsBannersControllerProvider>(1, "NoTournaments"),
         "Issue occured with Tournaments Banner template"},
        {std::make_shared<game::TournamentsBannersControllerProvider>(1, "TournamentsNoView"),
         "Issue occured with Tournaments Banner template"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A registry of its own for each case, so an error can come only from the provider under
        // test.
        auto one = std::make_shared<game::BannersProviderController>();
        one->Register(c.provider);
        try {
            host->CreateBanners(one);
            // Reached only if CreateBanners returned normally. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "no error";
        } catch (const base::Exception& error) { EXPECT_EQ(error.Message(), c.message); }
    }
    // The controllers throw before they register, so no half-made banner stays behind in the
    // observer.
    EXPECT_TRUE(observer->Registry().empty());
}

TEST_F(MenuBanners, TheDailyChallengeBannerAnimatesUnlessToldFalse) {
    Register(std::make_shared<game::DcBannersControllerProvider>(2, "DcBanner"));
    host->CreateBanners(registry);
    // Started once for all cases. The frame it runs also uses up the hide requested at creation,
    // so after the journal is cleared each round sees its own calls only.
    Process();
    struct Case {
        std::optional<bool> withAnimation;
        const char* show;
        const char* hide;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "show DcBanner animated", "hide DcBanner animated"},
        {false, "show DcBanner still", "hide DcBanner still"},
        {true, "show DcBanner animated", "hide DcBanner animated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.show);
        journal.clear();
        host->ShowBanners(c.withAnimation);
        Settle();
        EXPECT_EQ(Shown(), Journal{"DcBanner"});
        host->HideBanners(c.withAnimation);
        Settle();
        // The banner's content comes on before the show and goes off when the hide is done.
        EXPECT_EQ(journal, (Journal{"dc Show", c.show, c.hide, "dc Hide"}));
        EXPECT_TRUE(Shown().empty());
    }
    journal.clear();
    host->Subscribe();
    host->Unsubscribe();
    EXPECT_EQ(journal, (Journal{"dc Subscribe", "dc Unsubscribe"}));

    // A banner that asks to be destroyed leaves the observer, and its view goes.
    auto dc = Get<game::DcBannersController>();
    // The registry is checked before a frame runs and the view after one: the adapter leaves the
    // observer at once, while the object is given a frame to go.
    dc->ActivityAdapter()->DoDestroy();
    EXPECT_TRUE(observer->Registry().empty());
    engine::Engine::Frame(1.0f / 60);
    EXPECT_EQ(dc->ActivityAdapter()->View(), nullptr);
    EXPECT_EQ(dc->Controller(), nullptr);
    // The host still holds the controller although its banner is gone, so both calls have to pass
    // over the missing banner without an error.
    host->ShowBanners();
    host->HideBanners();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(MenuBanners, TheTournamentsBannerTakesTheFlagForOneCallOnly) {
    Register(std::make_shared<game::TournamentsBannersControllerProvider>(5, "TournamentsBanner"));
    host->CreateBanners(registry);
    Process();
    auto tournaments = Get<game::TournamentsBannersController>();
    const auto& adapter = tournaments->ActivityAdapter();
    struct Case {
        std::optional<bool> withAnimation;
        const char* show;
        const char* hide;
    };
    // Without a flag the banner's own choice stands: animated in, at once out.
    const std::vector<Case> cases = {
        {std::nullopt, "show TournamentsBanner animated", "hide TournamentsBanner still"},
        {false, "show TournamentsBanner still", "hide TournamentsBanner still"},
        {true, "show TournamentsBanner animated", "hide TournamentsBanner animated"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.show);
        journal.clear();
        host->ShowBanners(c.withAnimation);
        Settle();
        EXPECT_EQ(Shown(), Journal{"TournamentsBanner"});
        host->HideBanners(c.withAnimation);
        Settle();
        EXPECT_EQ(journal, (Journal{c.show, c.hide}));
        // The flag travels as an override on the adapter and has to be used up by the request it
        // was meant for. A false left behind would turn a later show without a flag into a still
        // one.
        EXPECT_FALSE(adapter->ShowAnimatedArgumentOverride || adapter->HideAnimatedArgumentOverride);
    }
    // A flag the banner never spent does not linger into its next show.
    tournaments->Controller()->SetIsBannerAllowed(false);
    journal.clear();
    // The banner is not allowed, so this show makes no request and its false has nothing to be
    // spent on.
    host->ShowBanners(false);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(adapter->ShowAnimatedArgumentOverride);
    tournaments->Controller()->SetIsBannerAllowed(true);
    // Allowing the banner lets the pending show through. It is animated, the banner's own choice,
    // which proves that the earlier false was dropped and not merely delayed.
    EXPECT_EQ(journal, Journal{"show TournamentsBanner animated"});

    // The view going away takes the banner out of the observer.
    engine::DestroyImmediate(tournaments->Controller()->gameObject()->parent());
    // The object destroyed above is the parent of the banner's own object, the template's root,
    // because that is where the carousel's view sits.
    EXPECT_TRUE(observer->Registry().empty());
    host->ShowBanners(true);
    host->HideBanners(true);
}

TEST_F(MenuBanners, EventBannersGetPriorityThreeAndTheirStartDateAndLeaveAtOnce) {
    RegisterAll();
    host->CreateBanners(registry);
    Process();
    auto events = Get<game::EventsCoreBannersController>();
    auto* client = events->ClientEventsBanners();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->gameObject(), content) << "on the carousel's content, no template instantiated";
    EXPECT_TRUE(client->IsInitialized());
    // The later date arrives first, so a strip sorted by start date cannot be mistaken for one in
    // order of arrival.
    AddEventBanner(1, 1, 200);
    AddEventBanner(2, 2, 100);
    EXPECT_TRUE(events->Adapters().empty()) << "holders are asked for when the banners show";

    journal.clear();
    host->ShowBanners(true);
    ASSERT_EQ(events->Adapters().size(), 2u);
    for (const auto& adapter : events->Adapters()) {
        EXPECT_EQ(adapter->MetaData()->OrderPriority(), 3);
        EXPECT_TRUE(adapter->MetaData()->SupportsWasShownBefore());
        EXPECT_FALSE(adapter->MetaData()->WasShownBefore());
        EXPECT_EQ(adapter->ContentParent(), adapter->View()->ContentContainer());
    }
    Settle();
    // Priority decides first and the start date breaks the tie: 2 for the daily challenge, then
    // both events at 3 with 100 before 200, then 5 for the tournaments.
    EXPECT_EQ(Shown(), (Journal{"DcBanner", "EventContainer 100", "EventContainer 200", "TournamentsBanner"}));
    // Counted and not compared as a whole, because the journal also holds the entries of the other
    // two features.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "show EventContainer animated"), 2);

    // Hide goes without animation, even when asked to animate.
    journal.clear();
    // Called on the events controller and not on the host, so the other two banners must stay on
    // the strip.
    events->Hide(true);
    EXPECT_EQ(journal, (Journal{"hide EventContainer still", "hide EventContainer still"}));
    Settle();
    EXPECT_EQ(Shown(), (Journal{"DcBanner", "TournamentsBanner"}));
    EXPECT_FALSE(client->IsShown());

    // Later shows: without a flag they animate, with false they do not; seen before from now on.
    for (auto [flag, expected] : {std::pair{std::optional<bool>(false), "show EventContainer still"},
                                  std::pair{std::optional<bool>(), "show EventContainer animated"}}) {
        SCOPED_TRACE(expected);
        journal.clear();
        events->Show(flag);
        Settle();
        // Two equal entries, one for each event, since the journal shows only the shared object
        // name.
        EXPECT_EQ(journal, (Journal{expected, expected}));
        for (const auto& adapter : events->Adapters()) {
            EXPECT_TRUE(adapter->MetaData()->WasShownBefore());
            EXPECT_FALSE(adapter->ShowAnimatedArgumentOverride);
        }
        // Brings both banners back to hidden; without it the next round's show would find them
        // already shown.
        events->Hide();
        Settle();
    }
}

TEST_F(MenuBanners, ASecondEventsControllerKeepsTheComponentAlreadyOnTheContent) {
    Register(std::make_shared<game::EventsCoreBannersControllerProvider>("EventContainer"));
    Register(std::make_shared<game::EventsCoreBannersControllerProvider>("EventContainer"));
    host->CreateBanners(registry);
    Process();
    ASSERT_EQ(host->Banners().size(), 2u);
    auto first = std::dynamic_pointer_cast<game::EventsCoreBannersController>(host->Banners()[0]);
    auto second = std::dynamic_pointer_cast<game::EventsCoreBannersController>(host->Banners()[1]);
    EXPECT_EQ(content->GetComponents<game::ClientEventsBannersController>().size(), 1u);
    EXPECT_EQ(first->ClientEventsBanners(), second->ClientEventsBanners());
    AddEventBanner(1, 1, 10);
    host->ShowBanners();
    // The component took its holder source from the controller that initialized it first. The
    // second controller finds the component in place and only refers to it, so every holder, and
    // with it every adapter, belongs to the first.
    EXPECT_EQ(first->Adapters().size(), 1u);
    EXPECT_TRUE(second->Adapters().empty()) << "the component was not initialized again";
    Settle();
    // Both show the same component; it shows its banners once until hidden.
    EXPECT_EQ(Shown(), Journal{"EventContainer 10"});
}

TEST_F(MenuBanners, AnEndedEventsContainerLeavesTheControllerAndTheObserver) {
    engine::Resources::RegisterTemplate("NoView", [] { return BannerObject("NoView", false); });
    Register(std::make_shared<game::EventsCoreBannersControllerProvider>("EventContainer"));
    host->CreateBanners(registry);
    Process();
    auto events = Get<game::EventsCoreBannersController>();
    ASSERT_NE(events->ClientEventsBanners(), nullptr);
    AddEventBanner(1, 1, 10);
    AddEventBanner(2, 2, 20);
    host->ShowBanners();
    Settle();
    ASSERT_EQ(events->Adapters().size(), 2u);
    // The strip shows one banner: the last to arrive was scrolled into view and holds the focus.
    // When it ends the other one comes into view, takes the focus and its holder says so.
    const auto spring = events->Adapters()[0];
    // A copy of the pointer, taken because the controller drops this adapter once its event ends.
    const auto map = events->Adapters()[1];
    EXPECT_FALSE(spring->IsFocus());
    EXPECT_TRUE(map->IsFocus());
    std::vector<bool> springFocus;
    // The connection is kept in a local so that it lasts through the removal, and it is declared
    // after the vector it writes to, so it goes first.
    auto focus = spring->OnFocusChanged.Connect([&springFocus](bool hasFocus) { springFocus.push_back(hasFocus); });
    RemoveEventBanner(2, 2);
    Settle();
    // Exactly one change is expected: the remaining banner gains the focus without losing it again
    // on the way.
    EXPECT_EQ(springFocus, std::vector<bool>{true});
    EXPECT_EQ(events->Adapters().size(), 1u);
    EXPECT_EQ(observer->Registry().size(), 1u);
    EXPECT_EQ(Shown(), Journal{"EventContainer 10"});

    // A container template without the carousel's view gives the framework no holder.
    game::EventsCoreBannersController broken("NoView");
    // Made directly, outside the host. A container without the view is answered with null here,
    // whereas the daily challenge and tournaments controllers throw on the same fault.
    EXPECT_EQ(broken.GetContainerForBanner(1, 9, 1), nullptr);

    // The menu's unload hides everything at once and lets the carousel go.
    journal.clear();
    host->OnUnload();
    // One entry, because only the first event is still shown, and a still one, because event
    // banners leave without animation.
    EXPECT_EQ(journal, Journal{"hide EventContainer still"});
    EXPECT_FALSE(IsProcessing());
    // A notice that arrives after the unload must not bring a banner back onto the strip.
    AddEventBanner(3, 3, 30);
    EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace gametest
