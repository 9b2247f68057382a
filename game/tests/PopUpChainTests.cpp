/*
 * Walks chains of popup providers and checks which popup shows, in what order, and what stays
 * pending. Requests reach a provider at any time: while it is subscribed they are tried at once,
 * otherwise the daily challenge queues them, tournaments keep a flag and live events lose them. A
 * walk asks the providers in chain order and stops at the first that shows something. The fakes
 * write each attempt or popup to a journal or call list, so the tests compare sequences of names
 * as well as the returned answers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.hpp"
#include "game/ModulesImplementation/DailyChallenge/IDailyChallengeFacade.hpp"
#include "game/ModulesImplementation/EventsCore/IEventsCoreFacade.hpp"
#include "game/ModulesImplementation/Tournaments/ITournamentsFacade.hpp"
#include "game/UI/Windows/PopUps/DcPopUpProvider.hpp"
#include "game/UI/Windows/PopUps/EventsCorePopupProviders.hpp"
#include "game/UI/Windows/PopUps/PopUpsProvidersController.hpp"
#include "game/UI/Windows/PopUps/TournamentsPopUpProvider.hpp"

namespace {

using Journal = std::vector<std::string>;

// The tournaments module: its held-back popup shows when asked, and the module then withdraws
// its request, as it does through the UI adapter.
class FakeTournamentsModule final : public game::TournamentsController {
public:
    // The journal is held by reference and belongs to the fixture, so it has to outlive the
    // module.
    explicit FakeTournamentsModule(Journal& journal) : journal_(journal) {}
    // Filled in after construction, because the provider is itself built from the module and
    // cannot exist before it.
    std::weak_ptr<game::TournamentsScreenPopupProvider> provider;
    bool shows = true;
    // Counts refusals too, so a test can tell a module that was asked and declined from one that
    // was not asked.
    int asked = 0;

    void Initialize(game::TournamentsInitializationData, const game::TournamentsSettings&) override {}
    bool HasActiveAndVisibleTournament() const override { return false; }
    bool OpenTournamentsScreenFromDeeplink(const std::string&) override { return false; }
    // The request is withdrawn only once the popup has shown. Without that the provider would
    // still report a pending popup, and the next walk would show it a second time. A refusal
    // returns before the journal is touched.
    bool TryShowPendingPopUp(std::function<void()>) override {
        ++asked;
        if (!shows) return false;
        journal_.push_back("tournaments");
        if (auto alive = provider.lock()) alive->CancelRequestShowPopup();
        return true;
    }

private:
    Journal& journal_;
};

// Notes which of the two screens was asked for and whether a close callback came along. The
// callback is only tested for presence and is not run.
class FakeEventsUi final : public game::EventsPublicApiUi {
public:
    Journal calls;
    bool shows = true;
    bool TryShowPopup(std::function<void()> onClose) override {
        calls.push_back(onClose ? "main with close" : "main");
        return shows;
    }
    bool TryShowPopupOnWinScreen(std::function<void()> onClose) override {
        calls.push_back(onClose ? "win with close" : "win");
        return shows;
    }
};

// The order of the fields matters: the module binds to the journal, the screen provider is built
// from the module, and the tournaments provider from the screen provider. Destruction runs the
// other way, so the journal goes last.
struct Chain : ::testing::Test {
    Journal journal;
    std::shared_ptr<FakeTournamentsModule> module = std::make_shared<FakeTournamentsModule>(journal);
    std::shared_ptr<game::TournamentsScreenPopupProvider> screenProvider =
        std::make_shared<game::TournamentsScreenPopupProvider>(module);
    std::shared_ptr<game::DcPopUpProvider> dc = std::make_shared<game::DcPopUpProvider>();
    std::shared_ptr<game::TournamentsPopUpProvider> tournaments =
        std::make_shared<game::TournamentsPopUpProvider>(screenProvider);

    void SetUp() override { module->provider = screenProvider; }

    // The name is captured by value, as the action may run long after this call. The journal is
    // written before the answer is given, so a request that shows nothing still leaves its trace.
    game::DcPopUpProvider::ShowPopUpAction DcRequest(std::string name, bool shows = true) {
        return [this, name, shows] {
            journal.push_back(name);
            return shows;
        };
    }
};

TEST_F(Chain, AnEmptyChainShowsNothing) {
    game::PopUpsProvidersController chain({});
    chain.Subscribe();
    // With nobody to ask, the walk has to answer false, and subscribing or unsubscribing an empty
    // list must do no harm.
    EXPECT_FALSE(chain.TryShowPopUp());
    chain.Unsubscribe();
    // A provider the menu could not make is left out, not called.
    game::PopUpsProvidersController withHoles({nullptr, dc});
    dc->AddRequestToShowPopUp(DcRequest("dc"));
    EXPECT_TRUE(withHoles.TryShowPopUp());
}

TEST_F(Chain, TwoPendingPopupsAreShownOnePerWalkInChainOrder) {
    // The position in this list is the priority: the daily challenge is asked before tournaments,
    // whichever request came first.
    game::PopUpsProvidersController chain({dc, tournaments});
    dc->AddRequestToShowPopUp(DcRequest("dc"));
    screenProvider->RequestShowPopUp();
    ASSERT_TRUE(screenProvider->IsNeedToShowPopup()) << "held while the menu is away";

    EXPECT_TRUE(chain.TryShowPopUp());
    EXPECT_EQ(journal, Journal{"dc"});
    EXPECT_EQ(module->asked, 0) << "the walk ends at the first popup";
    // The daily challenge's popup closed: the menu walks again.
    EXPECT_TRUE(chain.TryShowPopUp());
    EXPECT_EQ(journal, (Journal{"dc", "tournaments"}));
    // Both requests are used up by now. The count stays at 1 because the module withdrew its
    // request when it showed, so the third walk does not reach it.
    EXPECT_FALSE(chain.TryShowPopUp());
    EXPECT_EQ(module->asked, 1);
}

TEST_F(Chain, DailyChallengeRequestsQueueWhileAwayAndShowAtOnceWhileSubscribed) {
    // The first request answers false on purpose: it has to run, leave the queue and end that walk
    // with false, and not let the second one run in the same call.
    dc->AddRequestToShowPopUp(DcRequest("first", false));
    dc->AddRequestToShowPopUp(DcRequest("second"));
    EXPECT_TRUE(journal.empty()) << "queued, not shown";
    // The oldest first; one that shows nothing is dropped all the same.
    EXPECT_FALSE(dc->TryShowPopUp());
    EXPECT_TRUE(dc->TryShowPopUp());
    EXPECT_FALSE(dc->TryShowPopUp());
    EXPECT_EQ(journal, (Journal{"first", "second"}));

    game::PopUpsProvidersController chain({dc});
    chain.Subscribe();
    // Subscribed, the action runs inside this call. It answers false, which must not send it to
    // the queue for a later try.
    dc->AddRequestToShowPopUp(DcRequest("live", false));
    // An empty action is accepted and ignored: it adds nothing to the journal and nothing to the
    // queue.
    dc->AddRequestToShowPopUp(nullptr);
    EXPECT_EQ(journal, (Journal{"first", "second", "live"}));
    EXPECT_EQ(dc->QueuedCount(), 0u) << "never queued, whatever it answered";
    chain.Unsubscribe();
    dc->AddRequestToShowPopUp(DcRequest("later"));
    EXPECT_EQ(dc->QueuedCount(), 1u);
    // Coming back does not flush the queue: the menu's walk shows it.
    chain.Subscribe();
    EXPECT_EQ(dc->QueuedCount(), 1u);
    EXPECT_EQ(journal.back(), "live");
    EXPECT_TRUE(chain.TryShowPopUp());
    EXPECT_EQ(journal.back(), "later");
}

TEST_F(Chain, TournamentsWithoutAPendingPopupAnswerFalseWithoutAskingTheModule) {
    EXPECT_FALSE(tournaments->TryShowPopUp());
    EXPECT_EQ(module->asked, 0);
    // While subscribed a request shows at once and leaves nothing pending.
    tournaments->Subscribe();
    // The request goes through the subscribed provider to the module, which journals the popup and
    // clears the flag before this call returns.
    screenProvider->RequestShowPopUp();
    EXPECT_EQ(journal, Journal{"tournaments"});
    EXPECT_FALSE(screenProvider->IsNeedToShowPopup());
    // Unsubscribed, a request only leaves the flag for the next walk.
    tournaments->Unsubscribe();
    // With nobody listening the request is answered false at once, and the module's count remains
    // at 1 from the subscribed request.
    EXPECT_FALSE(screenProvider->RequestToShowPopup());
    screenProvider->RequestShowPopUp();
    EXPECT_EQ(module->asked, 1);
    EXPECT_TRUE(screenProvider->IsNeedToShowPopup());
    // The module that cannot show it after all answers for the walk.
    module->shows = false;
    // The pending flag makes the walk ask the module, which raises the count to 2, and the
    // module's refusal becomes the answer of the walk.
    EXPECT_FALSE(tournaments->TryShowPopUp());
    EXPECT_EQ(module->asked, 2);
    // A missing screen provider is refused at construction, so a walk does not have to deal with
    // one.
    EXPECT_THROW((void)game::TournamentsPopUpProvider(nullptr), base::ArgumentNullException);
}

TEST_F(Chain, LiveEventsShowOnTheirRequestOnlyWhileSubscribed) {
    auto ui = std::make_shared<FakeEventsUi>();
    // Both providers share one UI. Only this one gets a close callback, so the call list shows
    // that each passes on exactly what it was given.
    game::EventsCorePopupProviderMainScreen main(ui, [] {});
    game::EventsCorePopupProviderWinScreen win(ui, nullptr);
    EXPECT_TRUE(main.TryShowPopUp());
    EXPECT_TRUE(win.TryShowPopUp());
    EXPECT_EQ(ui->calls, (Journal{"main with close", "win"})) << "each asks for its own screen's popup";
    ui->calls.clear();

    ui->ShowPopupRequest.Raise();
    EXPECT_TRUE(ui->calls.empty()) << "missed while away";
    // Subscribing twice must not register two handlers, or the single raise below would be
    // recorded twice.
    main.Subscribe();
    main.Subscribe();
    ui->ShowPopupRequest.Raise();
    EXPECT_EQ(ui->calls, Journal{"main with close"}) << "subscribed once";
    main.Unsubscribe();
    ui->ShowPopupRequest.Raise();
    EXPECT_EQ(ui->calls.size(), 1u);
}

TEST_F(Chain, AbsentFeaturesGiveTheMenuNoProviders) {
    game::DummyDailyChallengeFacade dailyChallenge;
    game::DummyEventsCoreFacade events;
    game::DummyTournamentsFacade tournamentsFacade;
    // Starts as a real provider, and is set again before each call, so that a null afterwards
    // proves the call cleared it and did not just leave it alone.
    std::shared_ptr<game::IPopUpProvider> provider = dc;
    EXPECT_FALSE(dailyChallenge.TryCreatePopUpProvider(provider));
    EXPECT_EQ(provider, nullptr);
    provider = dc;
    EXPECT_FALSE(events.TryCreatePopUpProvider(provider, [] {}));
    EXPECT_EQ(provider, nullptr);
    provider = dc;
    EXPECT_FALSE(events.TryCreateWinScreenPopUpProvider(provider, [] {}));
    EXPECT_EQ(provider, nullptr);
    EXPECT_EQ(tournamentsFacade.PopUpProvider(), nullptr);
    // A live-events provider made while the feature is absent has nothing to show.
    game::EventsCorePopupProviderMainScreen orphan(nullptr);
    // Without a UI there is no request event to listen to, so subscribing has to cope with the
    // null.
    orphan.Subscribe();
    EXPECT_FALSE(orphan.TryShowPopUp());
}

// The module keeps the screen provider among its start data; the provider must not keep the
// module in return, or neither is ever freed.
TEST_F(Chain, TheScreenProviderDoesNotKeepTheModuleAlive) {
    // Watching through a weak pointer adds no owner. The fixture's own pointer is then the only
    // strong one expected, so after the reset the module must be gone although both tournaments
    // providers still live.
    const std::weak_ptr<FakeTournamentsModule> watched = module;
    module.reset();
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(screenProvider->TryShowPopup()) << "a module gone shows nothing";
}

}  // namespace
