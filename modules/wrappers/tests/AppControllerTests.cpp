/*
 * These tests run ZellAppController against desktop hosts that answer from their own threads, and
 * check ZellTextWithLinks separately. A typical test starts the controller, posts a native
 * message, waits until the host is idle and then calls Step to run the work queued for the main
 * thread. What is visible before Step and what only after it is the main thing under test, since
 * some session states are raised directly on the callback thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/android/DesktopDevice.hpp"
#include "engine/android/DesktopHost.hpp"
#include "engine/android/NativeClasses.hpp"
#include "modules/wrappers/ZellApp/ZellAppController.hpp"
#include "modules/wrappers/ZellApp/ZellTextWithLinks.hpp"
#include "modules/wrappers/tests/WrappersTestSupport.hpp"

namespace wrappers {
namespace {

using engine::android::DesktopHost;
using engine::android::DesktopLifecycle;
using engine::android::DesktopMessaging;
namespace classes = engine::android::native_classes;

// The app controller over the desktop hosts, whose messages come from their own threads.
class AppControllerTest : public testing::WrappersFixture {
protected:
    void SetUp() override {
        WrappersFixture::SetUp();
        mainThread = std::this_thread::get_id();
        consent = DesktopMessaging::Host(classes::Consent);
        lifecycle = DesktopMessaging::Host(classes::Lifecycle);
        controller = ZellAppController::Create();
        // Session states can arrive on a host's callback thread while the test reads the list,
        // hence the lock. The flag stored beside each state tells which thread raised it.
        controller->SessionStateChanged.Add([this](ZellSessionState state) {
            std::lock_guard lock(mutex);
            sessions.emplace_back(state, std::this_thread::get_id() == mainThread);
        });
        controller->ConsentAccepted.Add([this](bool accepted) {
            std::lock_guard lock(mutex);
            consents.push_back(accepted);
        });
        controller->Initialized.Add([this](core::IQInitialize&) { ++initialized; });
    }

    // Starts the controller and lets the native side answer; nothing reaches the main thread yet.
    void Start() {
        // The listeners were added in SetUp, before this call, so the very first events are
        // recorded too.
        controller->Initialize();
        ASSERT_TRUE(DesktopMessaging::WaitForIdle());
    }

    // Returns a copy made under the lock, so a test can inspect it while callback threads go on
    // adding.
    std::vector<std::pair<ZellSessionState, bool>> Sessions() {
        std::lock_guard lock(mutex);
        return sessions;
    }

    std::thread::id mainThread;
    std::shared_ptr<DesktopHost> consent, lifecycle;
    std::shared_ptr<ZellAppController> controller;
    std::mutex mutex;
    std::vector<std::pair<ZellSessionState, bool>> sessions;  // state, raised on the main thread
    std::vector<bool> consents;
    int initialized = 0;
};

TEST_F(AppControllerTest, TheFirstConsentReportInitializesItOnlyAfterAMainThreadDrain) {
    Start();
    std::vector<std::string> consentCalls;
    for (const auto& call : consent->Calls()) consentCalls.push_back(call.method);
    // Init has to come before both subscriptions, and each call is made once.
    EXPECT_EQ(consentCalls,
              (std::vector<std::string>{"ConsentInit", "SubscribeOnConsentChanges", "SubscribeOnDeleteUserData"}));
    EXPECT_EQ(lifecycle->CallCount("LifecycleInit"), 1u);
    // The lookup by interface and the lookup by concrete type must give the same object.
    EXPECT_EQ(WrapperContext::GetInstance<IZellAppController>(), controller);
    EXPECT_EQ(ZellAppController::GetInstance<ZellAppController>(), controller);

    EXPECT_FALSE(controller->IsInitialized()) << "the consent report waits for the main thread";
    EXPECT_TRUE(Sessions().empty()) << "started waits for the main thread";
    Step();
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(consents, std::vector<bool>{true});
    EXPECT_EQ(Sessions(), (std::vector<std::pair<ZellSessionState, bool>>{{ZellSessionState::started, true}}));
    EXPECT_EQ(controller->SessionNumber(), 1);

    // The automatic report counted as the first one. This one must raise ConsentAccepted again
    // without raising Initialized a second time.
    consent->Post("QConsent", R"({"consent":false})");
    ASSERT_TRUE(consent->WaitForIdle());
    Step();
    EXPECT_EQ(initialized, 1) << "a later report only tells the consent";
    EXPECT_EQ(consents, (std::vector<bool>{true, false}));
}

TEST_F(AppControllerTest, ARefusedConsentInitializesToo) {
    // The host would otherwise report an accepted consent by itself during Start. Holding and
    // discarding that message makes the refusal below the first report the controller sees.
    consent->HoldAutomaticMessages(true);
    Start();
    consent->DiscardHeldMessages();
    consent->Post("QConsent", R"({"consent":false})");
    ASSERT_TRUE(consent->WaitForIdle());
    Step();
    EXPECT_TRUE(controller->IsInitialized());
    EXPECT_EQ(consents, std::vector<bool>{false});
}

TEST_F(AppControllerTest, MayStopReachesListenersBeforeTheMessageHandlerReturns) {
    Start();
    Step();
    DesktopLifecycle::FocusChanged(false);
    ASSERT_TRUE(lifecycle->WaitForIdle());
    // No frame has run: may_stop was raised on the callback thread, during the delivery.
    auto seen = Sessions();
    ASSERT_EQ(seen.size(), 2u);
    // Index 0 is the started state from Start and Step. The false means the state was raised away
    // from the main thread.
    EXPECT_EQ(seen[1], std::make_pair(ZellSessionState::may_stop, false));

    DesktopLifecycle::FocusChanged(true);
    ASSERT_TRUE(lifecycle->WaitForIdle());
    EXPECT_EQ(Sessions().size(), 2u) << "merged waits for the main thread";
    Step();
    seen = Sessions();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], std::make_pair(ZellSessionState::merged, true));
}

TEST_F(AppControllerTest, StateTextsMustNameAMemberExactly) {
    Start();
    Step();
    std::vector<ZellAppState> apps;
    controller->AppStateChanged.Add([&](ZellAppState state) { apps.push_back(state); });
    // Each entry breaks one rule: wrong letter case, a trailing space, no state key, text that is
    // not JSON, a number instead of a text, and an array instead of an object.
    for (const char* data :
         {R"({"state":"Started"})", R"({"state":"stopped "})", R"({"id":3})", "not json", R"({"state":5})", R"([1,2])"})
        lifecycle->Post("QLSessionStateChanged", data);
    lifecycle->Post("QLApplicationStateChanged", R"({"state":"Background"})");
    lifecycle->Post("WrapperApplicationStateChanged", "");
    // The valid message goes last, so its arrival also shows that the bad ones before it did not
    // stop the delivery. Together with started, it makes the two sessions expected below.
    lifecycle->Post("QLSessionStateChanged", R"({"state":"stopped","id":1})");
    ASSERT_TRUE(lifecycle->WaitForIdle());
    Step();
    EXPECT_EQ(Sessions().back(), std::make_pair(ZellSessionState::stopped, false));
    EXPECT_EQ(Sessions().size(), 2u);
    EXPECT_TRUE(apps.empty());
}

TEST_F(AppControllerTest, DeleteUserDataFinishesOnceAfterTheLastHandler) {
    Start();
    Step();
    // The handlers only store their completions, which lets the test finish them later and one at
    // a time, as a slow deletion would.
    std::vector<RemoveUserDataCompletion> pending;
    controller->RemoveUserData.Add([&](const RemoveUserDataCompletion& done) { pending.push_back(done); });
    controller->RemoveUserData.Add([&](const RemoveUserDataCompletion& done) { pending.push_back(done); });
    consent->Post("QDeleteUserData", "");
    ASSERT_TRUE(consent->WaitForIdle());
    EXPECT_TRUE(pending.empty()) << "handed to the main thread first";
    Step();
    ASSERT_EQ(pending.size(), 2u);
    // One of two completions leaves the other outstanding, so the native side must not be told
    // yet. The second one triggers the single DeleteUserDataFinished call.
    pending[0]();
    EXPECT_EQ(consent->CallCount("DeleteUserDataFinished"), 0u);
    pending[1]();
    EXPECT_EQ(consent->CallCount("DeleteUserDataFinished"), 1u);
    pending[1]();
    EXPECT_EQ(consent->CallCount("DeleteUserDataFinished"), 1u) << "further completions do nothing";
}

TEST_F(AppControllerTest, DeleteUserDataWithoutHandlersFinishesAtOnce) {
    Start();
    Step();
    // With no handler there is nobody to call a completion, so the controller has to answer the
    // native side itself.
    consent->Post("QDeleteUserData", "");
    ASSERT_TRUE(consent->WaitForIdle());
    Step();
    EXPECT_EQ(consent->CallCount("DeleteUserDataFinished"), 1u);
}

TEST_F(AppControllerTest, NativeAnswersAreMappedAndGuarded) {
    Start();
    Step();
    // Answers 0, 1 and 2 have a region of their own. Values outside that range, such as 5 and -1,
    // fall back to Other instead of being cast to an undeclared member.
    const std::pair<std::int32_t, ZellRegion> regions[] = {{0, ZellRegion::Other},
                                                           {1, ZellRegion::EU},
                                                           {2, ZellRegion::US_CA},
                                                           {5, ZellRegion::Other},
                                                           {-1, ZellRegion::Other}};
    for (const auto& [answer, region] : regions) {
        consent->SetAnswer("GetApplies", answer);
        EXPECT_EQ(controller->GetRegion(), region) << answer;
    }
    const auto utils = DesktopMessaging::Host(classes::ZellUtils);
    // Zero is a valid answer, the Unix epoch in UTC, and must not be taken for a missing date.
    utils->SetAnswer("GetInstallDate", std::int64_t{0});
    EXPECT_EQ(controller->InstallDate(), core::DateTime(core::DateTime::UnixEpochTicks, core::DateTimeKind::Utc));
    // The fallback for an unusable answer reads the creation time of this folder, so the folder
    // has to exist first.
    std::filesystem::create_directories(engine::Application::PersistentDataPath());
    utils->SetAnswer("GetInstallDate", std::int64_t{-1});
    const core::DateTime folderTime = controller->InstallDate();
    // The kind tells the two sources apart: a native date is Utc, the folder's time is Local.
    EXPECT_EQ(folderTime.Kind(), core::DateTimeKind::Local);
    EXPECT_GT(folderTime.Year(), 2000) << "the persistent folder's creation time";
    utils->SetAnswer("GetInstallDate", std::int64_t{INT64_MAX});
    EXPECT_EQ(controller->InstallDate().Kind(), core::DateTimeKind::Local) << "past the calendar: the folder's time";

    EXPECT_EQ(controller->GetTrackingStatus(), ZellTrackingStatus::not_determined);
    EXPECT_TRUE(controller->IsConsentAccepted());
    const std::string quid = controller->Quid();
    EXPECT_FALSE(quid.empty());
    controller->SetQuid("user-7");
    EXPECT_EQ(controller->Quid(), "user-7");
    EXPECT_NE(controller->InstallationId(), controller->AdvertisingId());
}

TEST_F(AppControllerTest, TheEnginesFocusIsFollowedUntilTheAppQuits) {
    Start();
    Step();
    std::vector<bool> focus;
    controller->EngineFocusChanged.Add([&](bool hasFocus) { focus.push_back(hasFocus); });
    engine::Application::RaiseFocusChanged(false);
    engine::Application::RaiseFocusChanged(true);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    engine::Application::RaiseQuitting();
    engine::Application::RaiseFocusChanged(false);
    EXPECT_EQ(focus.size(), 2u) << "no focus after quitting";
    // A delivery still running on a host thread has to end before the fixture and the captured
    // locals go away.
    ASSERT_TRUE(DesktopMessaging::WaitForIdle());
}

TEST(ZellTextWithLinksTest, EachUrlMarksItsFirstOccurrenceLiterally) {
    struct Case {
        const char* name;
        ZellTextWithLinks text;
        const char* expected;
    };
    // Each url pairs an id with the words to mark. The words are trimmed before the search, so "
    // terms " marks "terms", and only its first occurrence. Read as a regular expression, "(a+b)*"
    // could match "aab"; the literal search marks the bracketed text instead. Words that are blank
    // or do not occur leave the message as it is.
    const Case cases[] = {
        {"no urls", {"Read the terms.", {}}, "Read the terms."},
        {"first occurrence only", {"terms and terms", {{"t", " terms "}}}, "<a>terms</a> and terms"},
        {"in order", {"Privacy and Terms", {{"p", "Privacy"}, {"t", "Terms"}}}, "<a>Privacy</a> and <a>Terms</a>"},
        {"pattern characters are plain", {"Pay (a+b)* now, aab", {{"x", "(a+b)*"}}}, "Pay <a>(a+b)*</a> now, aab"},
        {"missing and empty values", {"Nothing here", {{"x", "Terms"}, {"y", "  "}}}, "Nothing here"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text.Message(), c.expected) << c.name;
    // Urls gives the ids, not the marked words, in the order they were listed. The extra
    // parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ((ZellTextWithLinks{"m", {{"privacy", "P"}, {"terms", "T"}}}.Urls()),
              (std::vector<std::string>{"privacy", "terms"}));
    EXPECT_TRUE(ZellTextWithLinks{}.Urls().empty());
}

}  // namespace
}  // namespace wrappers
