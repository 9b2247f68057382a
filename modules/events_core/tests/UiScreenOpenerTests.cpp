/*
 * Drives CommonEventScreenOpenerBase through a subclass whose answers are plain fields, so a test
 * sets the state first and then calls TryOpen. The four callbacks given to TryOpen write what the
 * opener asked for into a Journal as text lines, and the tests compare those lines. When the
 * loading screen is shown, the opener subscribes to failures and waits; the test then fires one of
 * the stored handlers, or an event call, to end that wait. Internet reachability is static state
 * outside the opener, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "modules/events_core/Ui/Common/CommonEventScreenOpenerBase.hpp"

namespace events_core {
namespace {

// Only IsCanShowFullUi can vary; the level and banner checks are fixed at true, so they cannot be
// what changes an outcome here.
class OpenerEvent final : public ICommonEventInstance {
public:
    // Starts false, which is what sends an opener with no error to the loading screen. The fixture
    // makes a new event for each test, so a value set by one test does not reach the next.
    bool ready = false;
    std::uint32_t EventId() const override { return 5; }
    bool IsLevelsValid() const override { return true; }
    bool IsCanShowBanner() const override { return true; }
    bool IsCanShowFullUi() const override { return ready; }
    void Initialize() override {}
    void UpdateConfig(const MasterConfigEvent&) override {}
};

// The package set's state as the opener reads it.
class OpenerUnderTest final : public CommonEventScreenOpenerBase<OpenerEvent> {
public:
    using CommonEventScreenOpenerBase::CommonEventScreenOpenerBase;

    bool canTry = true, validation = false, crossValidation = false;
    DownloadInfo info;
    int restarts = 0;
    DownloadFail downloadFail;
    Fail validationFail, combinationFail;
    // A balance, not a total: subscribing adds one and unsubscribing takes one away. It reads 1
    // during a wait and 0 after it, and an extra unsubscribe would show as -1.
    int subscriptions = 0;

protected:
    bool IsCanTryOpenEventScreen(std::string& error) override {
        // The error text is written on refusal only; otherwise the caller's string is left as it
        // was.
        if (!canTry) error = "refused";
        return canTry;
    }
    bool IsHasValidationError() override { return validation; }
    bool IsHasCrossValidationError() override { return crossValidation; }
    DownloadInfo GetDownloadInfo() override { return info; }
    void ResetFailsAndRestartDownload() override { ++restarts; }
    // Keeps the opener's handlers in public fields, so that a test can call them in place of a
    // real download or validation failure.
    void SubscribeToFails(DownloadFail d, Fail v, Fail c) override {
        ++subscriptions;
        downloadFail = std::move(d);
        validationFail = std::move(v);
        combinationFail = std::move(c);
    }
    void UnsubscribeFromFails() override {
        --subscriptions;
        // With the handlers emptied, a test can no longer reach the opener through these fields;
        // what remains to try is the event and OnTerminated.
        downloadFail = nullptr;
        validationFail = combinationFail = nullptr;
    }
};

// What the opener asked for, in call order, plus the callbacks it handed over. The lambdas in
// TryOpen hold the journal by reference, so it has to be alive whenever the opener calls back.
struct Journal {
    std::vector<std::string> lines;
    std::function<void()> onClosed;
    std::function<void()> alertButton1, alertButton2;
    // The result of the alert callback. False plays an alert that could not be shown, although its
    // line is still recorded.
    bool alertOpens = true;
};

class ScreenOpener : public ::testing::Test {
protected:
    // The decision table ends on an offline case, so without this reset the tests that follow
    // would start with the network unreachable.
    void TearDown() override {
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    bool TryOpen(OpenerUnderTest& opener, Journal& journal) {
        return opener.TryOpen(
            [&journal](const auto&, const std::optional<std::string>& placement) {
                journal.lines.push_back("screen " + placement.value_or("-"));
                return true;
            },
            [&journal](const auto&, std::function<void()> onClosed) {
                journal.lines.push_back("loading");
                // Kept so that a test can act as the player closing the loading screen.
                journal.onClosed = std::move(onClosed);
                return true;
            },
            [&journal](const auto&, EventsAlertPopupType type, std::function<void()> b1, std::function<void()> b2,
                       const std::optional<std::string>& placement, bool useBack) {
                // Builds a line such as "alert g_event_full_storage back g_event_banner_active":
                // the analytics name, whether the popup itself goes back or leads to the start
                // screen, and the placement, with "-" when there is none.
                journal.lines.push_back(std::string("alert ") + std::string(EventsCoreAnalytics::Name(type)) +
                                        (useBack ? " back" : " start") + " " + placement.value_or("-"));
                journal.alertButton1 = std::move(b1);
                journal.alertButton2 = std::move(b2);
                return journal.alertOpens;
            },
            [&journal] { journal.lines.push_back("start screen"); }, std::string("g_event_banner_active"));
    }

    std::shared_ptr<OpenerEvent> ev = std::make_shared<OpenerEvent>();
};

// The cases also fix the order of the checks: a refusal beats a ready event, and a ready event
// beats old error flags and a missing connection.
TEST_F(ScreenOpener, DecidesBetweenScreenAlertAndLoadingScreen) {
    using Info = OpenerUnderTest::DownloadInfo;
    struct Case {
        const char* name;
        bool canTry, ready, validation, cross;
        Info info;
        bool internet;
        bool opened;
        // Null means that no callback may run at all, as in the refused case; the expected journal
        // is then empty.
        const char* shown;
        int restarts;
    };
    const char* wrong = "alert g_event_smth_wrong back g_event_banner_active";
    const char* offline = "alert g_event_no_connection back g_event_banner_active";
    const char* space = "alert g_event_full_storage back g_event_banner_active";
    // The last flag of info separates finished from running downloads. A finished one looks at
    // reachability: online it restarts and shows loading, offline it gives the connection alert. A
    // running one looks at info instead: with the third flag set, {true, true, true, false} gives
    // the storage alert even with no internet, {true, false, true, false} gives the connection
    // alert even with internet, and neither of the first two gives the general alert. With no flag
    // set, it just waits on the loading screen.
    const Case cases[] = {
        {"refused", false, true, false, false, {}, true, false, nullptr, 0},
        {"ready, old error flags",
         true,
         true,
         true,
         false,
         {true, true, true, true},
         false,
         true,
         "screen g_event_banner_active",
         0},
        {"validation failed", true, false, true, false, {}, true, true, wrong, 0},
        {"cross-validation failed", true, false, false, true, {}, true, true, wrong, 0},
        {"finished, online", true, false, false, false, {true, true, true, true}, true, true, "loading", 1},
        {"finished, offline", true, false, false, false, {false, false, false, true}, false, true, offline, 0},
        {"running, space", true, false, false, false, {true, true, true, false}, false, true, space, 0},
        {"running, other", true, false, false, false, {false, false, true, false}, true, true, wrong, 0},
        {"running, offline", true, false, false, false, {true, false, true, false}, true, true, offline, 0},
        {"running, no error", true, false, false, false, {false, false, false, false}, false, true, "loading", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::SetInternetReachability(c.internet
                                                         ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : engine::NetworkReachability::NotReachable);
        ev->ready = c.ready;
        // A fresh opener for each case, so a wait begun by one case cannot affect the next and
        // restarts counts from zero.
        OpenerUnderTest opener(101, ev);
        opener.canTry = c.canTry;
        opener.validation = c.validation;
        opener.crossValidation = c.cross;
        opener.info = c.info;
        Journal journal;
        EXPECT_EQ(TryOpen(opener, journal), c.opened);
        EXPECT_EQ(journal.lines, c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
        EXPECT_EQ(opener.restarts, c.restarts);
        // The opener waits exactly when the loading screen was the thing shown; a screen, an alert
        // or a refusal leaves it idle.
        EXPECT_EQ(opener.IsWaitOnLoadingScreen(), std::string(c.shown ? c.shown : "") == "loading");
        if (c.shown && std::string(c.shown).starts_with("alert")) {
            EXPECT_FALSE(journal.alertButton1) << "with a way back the popup itself goes back";
        }
    }
}

// Each round starts a real wait, ends it in one way, and then checks that the opener has let go of
// everything it listened to.
TEST_F(ScreenOpener, WhileWaitingTheFirstOutcomeEndsTheWait) {
    enum class Outcome { Ready, NoSpace, NoInternet, BadFile, Validation, Combination, Terminated, Closed };
    struct Case {
        Outcome outcome;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {Outcome::Ready, {"screen g_event_banner_active"}},
        {Outcome::NoSpace, {"alert g_event_full_storage start g_event_banner_active"}},
        {Outcome::NoInternet, {"alert g_event_no_connection start g_event_banner_active"}},
        {Outcome::BadFile, {"alert g_event_smth_wrong start g_event_banner_active"}},
        {Outcome::Validation, {"alert g_event_smth_wrong start g_event_banner_active"}},
        {Outcome::Combination, {"alert g_event_smth_wrong start g_event_banner_active"}},
        {Outcome::Terminated, {"start screen"}},
        {Outcome::Closed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        OpenerUnderTest opener(101, ev);
        Journal journal;
        ASSERT_TRUE(TryOpen(opener, journal));
        ASSERT_TRUE(opener.IsWaitOnLoadingScreen());
        EXPECT_EQ(opener.subscriptions, 1);
        // Drops the "loading" line, so that the next comparison sees only what the outcome caused.
        journal.lines.clear();
        switch (c.outcome) {
            // The ready field stays false here, so the screen opens because of this call and not
            // because IsCanShowFullUi changed its answer.
            case Outcome::Ready: ev->CanShowFullUi(); break;
            case Outcome::NoSpace: opener.downloadFail(PackageCallbackReason::NoSpace); break;
            case Outcome::NoInternet: opener.downloadFail(PackageCallbackReason::NoInternet); break;
            case Outcome::BadFile: opener.downloadFail(PackageCallbackReason::BadFile); break;
            case Outcome::Validation: opener.validationFail(); break;
            case Outcome::Combination: opener.combinationFail(); break;
            case Outcome::Terminated: opener.OnTerminated(); break;
            case Outcome::Closed: journal.onClosed(); break;
        }
        EXPECT_EQ(journal.lines, c.after);
        EXPECT_FALSE(opener.IsWaitOnLoadingScreen());
        EXPECT_EQ(opener.subscriptions, 0) << "every handler unsubscribed";
        // Later outcomes change nothing.
        journal.lines.clear();
        // These two are the triggers still callable, as the failure handlers were emptied on
        // unsubscribing. The event is shared by the openers of all rounds, so a handler left on it
        // could also fire in a later round.
        ev->CanShowFullUi();
        opener.OnTerminated();
        EXPECT_TRUE(journal.lines.empty());
        // An alert after a wait leads both its buttons to the start screen.
        if (journal.alertButton1) {
            // Only the five failure outcomes get here; Ready, Terminated and Closed open no alert,
            // so no button was stored.
            journal.alertButton1();
            journal.alertButton2();
            EXPECT_EQ(journal.lines, (std::vector<std::string>{"start screen", "start screen"}));
        }
    }
}

TEST_F(ScreenOpener, AnAlertThatCannotOpenAfterAWaitFallsBackToTheStartScreen) {
    OpenerUnderTest opener(101, ev);
    Journal journal;
    ASSERT_TRUE(TryOpen(opener, journal));
    // Set after TryOpen, so the wait starts normally and only the alert that ends it fails to
    // open. The journal then holds two lines: the attempted alert and the start screen that
    // replaces it.
    journal.alertOpens = false;
    journal.lines.clear();
    opener.downloadFail(PackageCallbackReason::Error);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"alert g_event_smth_wrong start g_event_banner_active", "start screen"}));

    // A loading screen that does not open listens to nothing.
    OpenerUnderTest refused(101, ev);
    // The event is not ready, so TryOpen reaches the loading callback, which returns false. That
    // result becomes TryOpen's own, and no subscription or wait may be left behind.
    EXPECT_FALSE(refused.TryOpen(
        [](const auto&, const auto&) { return true; }, [](const auto&, std::function<void()>) { return false; },
        [](const auto&, auto, auto, auto, const auto&, bool) { return true; }, [] {}, std::nullopt));
    EXPECT_EQ(refused.subscriptions, 0);
    EXPECT_FALSE(refused.IsWaitOnLoadingScreen());
}

}  // namespace
}  // namespace events_core
