/*
 * Tests the support desk wrapper on three levels: its polling rules against a recording
 * implementation and a test clock, the JSON payload it builds from other services, and the whole
 * path through the desktop plugin with its page and file. A poll goes out only if no request is
 * pending, the interval has passed, no unread messages block it and the desk was not last opened
 * too long ago. Opening a screen lifts the block, and closing one asks again at once. Services and
 * saves a test depends on have to be in place before Start, which creates and initializes the
 * desk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/android/DesktopHost.hpp"
#include "engine/android/DesktopJsonLines.hpp"
#include "engine/android/DesktopSupportDeskPage.hpp"
#include "engine/android/NativeClasses.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Selectable.hpp"
#include "modules/core/DI/QExceptions.hpp"
#include "modules/core/Utils/QTime.hpp"
#include "modules/wrappers/Testing/FakeConfigController.hpp"
#include "modules/wrappers/Testing/FakeZellAppController.hpp"
#include "modules/wrappers/Testing/FakeZellUtils.hpp"
#include "modules/wrappers/ZellAb/ZellAbController.hpp"
#include "modules/wrappers/Zendesk/ZellZendesk.hpp"
#include "modules/wrappers/tests/ManualUpdater.hpp"
#include "modules/wrappers/tests/WrappersTestSupport.hpp"

namespace wrappers {
namespace {

using namespace std::chrono_literals;
using core::QTime;

// The fixed present of the polling tests. Ages are counted back from it, so 10 * 24h ago is noon
// on 19 February 2026.
constexpr QTime::UtcTime kNoon{std::chrono::sys_days{std::chrono::year(2026) / 3 / 1} + 12h};

core::DateTime UtcDate(QTime::UtcTime time) { return core::DateTime::FromUtc(time); }

// An empty json means that no payload was handed over, which differs from an empty text. The
// description is filled by SendTicketWithoutUI alone.
struct DeskCall {
    std::string method;
    std::optional<std::string> json;
    std::string description;
};

// The native side as the desk sees it: records every call and lets the test answer the count
// and close the screen, as the main thread receives them.
class RecordingDesk final : public IZellZendeskImplementation {
public:
    void Initialize(UnreadMessagesDelegate onCount, std::function<void()> onClosed) override {
        onCount_ = std::move(onCount);
        onClosed_ = std::move(onClosed);
        ++initializations;
    }
    void ShowUserTickets(const std::optional<std::string>& json, std::int32_t) override {
        calls.push_back({"ShowUserTickets", json, {}});
    }
    void ShowHelpCenter(const std::optional<std::string>& json, std::int32_t) override {
        calls.push_back({"ShowHelpCenter", json, {}});
    }
    // Records the question and leaves it open until the test calls Answer, so a test can hold a
    // request pending for as long as it likes.
    void RequestUnreadMessagesCount() override { calls.push_back({"CheckTickets", std::nullopt, {}}); }
    void StartNewRequest(const std::optional<std::string>& json, std::int32_t) override {
        calls.push_back({"StartNewRequest", json, {}});
    }
    void SendTicketWithoutUI(const std::optional<std::string>& json, std::int32_t,
                             const std::string& description) override {
        calls.push_back({"SendTicketWithoutUI", json, description});
    }

    int Checks() const {
        int checks = 0;
        // Each comparison adds 0 or 1, which makes the sum the number of polls that got through.
        for (const auto& call : calls) checks += call.method == "CheckTickets";
        return checks;
    }
    // Answer and Close call what Initialize stored, so they may be used only once the desk has
    // been initialized.
    void Answer(std::int32_t count) const { onCount_(count); }
    void Close() const { onClosed_(); }

    std::vector<DeskCall> calls;
    int initializations = 0;

private:
    UnreadMessagesDelegate onCount_;
    std::function<void()> onClosed_;
};

class DeskTest : public testing::WrappersFixture {
protected:
    // The clock is set before any desk exists, so every time the desk reads comes from the test.
    // The app controller is bound here as the source of the install date and user id in the
    // payload.
    void SetUp() override {
        WrappersFixture::SetUp();
        clock.emplace(kNoon);
        WrapperContext::Bind<IZellAppController>(app);
    }
    void TearDown() override {
        desk.reset();
        clock.reset();
        WrappersFixture::TearDown();
    }

    // Kept out of SetUp so that a test can first bind services or write saves. The handlers are
    // added before Initialize so that an event raised while starting would be seen too.
    void Start() {
        native = std::make_shared<RecordingDesk>();
        desk = ZellZendesk::Create(native);
        desk->UpdateMessagesCount.Add([this](std::int32_t count) { counts.push_back(count); });
        desk->ZendeskClosed.Add([this] { ++closings; });
        desk->Initialize();
    }
    void Advance(QTime::Ticks by) { clock->Step(by); }

    std::optional<QTime::ScopedTestClock> clock;
    std::shared_ptr<testing::FakeZellAppController> app = std::make_shared<testing::FakeZellAppController>();
    std::shared_ptr<RecordingDesk> native;
    std::shared_ptr<ZellZendesk> desk;
    // Holds one entry per event, not per change, so an unchanged count that is announced again
    // shows up twice.
    std::vector<std::int32_t> counts;
    int closings = 0;
};

TEST_F(DeskTest, EveryCallBeforeInitializationRaisesNotInitialized) {
    // The desk is created but not initialized, and every call has to throw before it touches the
    // native side. Binding into the context already happens in Create.
    desk = ZellZendesk::Create(std::make_shared<RecordingDesk>());
    const std::function<void(ZellZendesk&)> calls[] = {
        [](ZellZendesk& d) { d.ShowUserTickets(0); },
        [](ZellZendesk& d) { d.ShowHelpCenter(0); },
        [](ZellZendesk& d) { d.StartNewRequest(0); },
        [](ZellZendesk& d) { d.SendTicketWithoutUI(0, "text"); },
        [](ZellZendesk& d) { d.RequestUnreadMessagesCount(); },
    };
    for (const auto& call : calls) EXPECT_THROW(call(*desk), core::QNotInitializedException);
    EXPECT_EQ(desk->MessagesCount(), 0);
    EXPECT_EQ(WrapperContext::GetInstance<IZellZendesk>(), desk) << "bound into the wrappers' context";
}

TEST_F(DeskTest, PollingWaitsForTheAnswerAndThenForTheInterval) {
    Start();
    desk->RequestUnreadMessagesCount();
    EXPECT_EQ(native->Checks(), 1) << "a user who never opened the desk is polled";
    Advance(30s);
    desk->RequestUnreadMessagesCount();
    EXPECT_EQ(native->Checks(), 1) << "a request is out";
    native->Answer(0);
    EXPECT_EQ(counts, std::vector<std::int32_t>{0});
    // The clock now stands 60 seconds after the request but only 30 after the answer. One more
    // second lets the next poll through, so the interval runs from the request and must be
    // exceeded, not just reached.
    Advance(30s);
    desk->RequestUnreadMessagesCount();
    EXPECT_EQ(native->Checks(), 1) << "exactly the interval is not past it";
    Advance(1s);
    desk->RequestUnreadMessagesCount();
    EXPECT_EQ(native->Checks(), 2) << "61 seconds after the first request";
    // Ten minutes without an answer do not free the slot: a pending request holds back polls
    // however long it takes.
    Advance(10min);
    desk->RequestUnreadMessagesCount();
    EXPECT_EQ(native->Checks(), 2) << "still no answer to the second";
}

TEST_F(DeskTest, UnreadMessagesBlockPollingUntilADeskScreenOpensAndClosingPollsAtOnce) {
    Start();
    desk->RequestUnreadMessagesCount();
    native->Answer(3);
    EXPECT_EQ(desk->MessagesCount(), 3);
    Advance(5min);
    desk->RequestUnreadMessagesCount();
    EXPECT_EQ(native->Checks(), 1) << "blocked while unread messages are known";

    // Opening a screen lifts the block but sends no poll. The refresh is left to the close, when
    // the user may have read the messages.
    desk->ShowHelpCenter(0);
    EXPECT_FALSE(desk->RequestController()->IsRequestBlocked());
    EXPECT_EQ(native->Checks(), 1) << "opening alone asks nothing";
    Advance(5s);
    native->Close();
    EXPECT_EQ(native->Checks(), 2) << "the desk was just closed: the interval does not hold the refresh";
    EXPECT_EQ(closings, 1);
    native->Answer(0);
    EXPECT_EQ(desk->MessagesCount(), 0);
    EXPECT_EQ(counts, (std::vector<std::int32_t>{3, 0}));

    // No time has passed since the second poll, so a third one shows that closing bypasses the
    // interval.
    native->Close();
    EXPECT_EQ(native->Checks(), 3);
    // The answer 2 sets the block again. The next close is still announced to the listeners, hence
    // three closings, but it sends no poll.
    native->Answer(2);
    native->Close();
    EXPECT_EQ(native->Checks(), 3) << "a close does not lift the block, only an opening does";
    EXPECT_EQ(closings, 3);
}

TEST_F(DeskTest, TheDaysSinceTheLastOpeningGatePolling) {
    struct Case {
        const char* name;
        std::optional<QTime::Ticks> openedAgo;  // none: never opened
        // Bytes written under the key as they are, to put a save there that the desk itself would
        // not write.
        std::optional<std::vector<std::uint8_t>> rawSave;
        std::optional<int> remoteDays;
        bool polled;
    };
    // The age must be below the allowed days. With the default of 10, 9 days pass and exactly 10
    // do not; 30 remote days let 11 pass, and 0 days refuse even 9. Eight zero bytes read as a
    // date far in the past and stop polling, while three bytes are no date at all and count as
    // never opened.
    const Case cases[] = {
        {"never opened", std::nullopt, std::nullopt, std::nullopt, true},
        {"9 days ago", 9 * 24h, std::nullopt, std::nullopt, true},
        {"exactly 10 days ago", 10 * 24h, std::nullopt, std::nullopt, false},
        {"11 days ago", 11 * 24h, std::nullopt, std::nullopt, false},
        {"11 days ago with 30 remote days", 11 * 24h, std::nullopt, 30, true},
        {"9 days ago with 0 remote days", 9 * 24h, std::nullopt, 0, false},
        {"the stored minimum date", std::nullopt, std::vector<std::uint8_t>(8, 0), std::nullopt, false},
        {"an unreadable save", std::nullopt, std::vector<std::uint8_t>{1, 2, 3}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round needs a new desk in a new context, because the old one carries its own
        // controller and request state. The reset also drops the app controller, so that is bound
        // again.
        desk.reset();
        WrapperContext::Reset();
        WrapperContext::Bind<IZellAppController>(app);
        WrapperSaveHelper save;
        // Saves outlive the context reset, so the date of the previous round has to be deleted.
        save.Delete(ZendeskRequestMessagesController::LastZendeskOpenedKey);
        if (c.openedAgo)
            save.Save(ZendeskRequestMessagesController::LastZendeskOpenedKey, UtcDate(kNoon - *c.openedAgo));
        if (c.rawSave) save.Save(ZendeskRequestMessagesController::LastZendeskOpenedKey, c.rawSave);
        auto config = std::make_shared<testing::FakeConfigController>();
        WrapperContext::Bind<IConfigController>(config);
        // Set before Start, so the controller finds the value while it initializes.
        if (c.remoteDays) config->SetValue(ZendeskRequestMessagesController::DaysKey_, *c.remoteDays);
        Start();
        desk->RequestUnreadMessagesCount();
        EXPECT_EQ(native->Checks(), c.polled ? 1 : 0);
    }
    // A user who never opened the desk leaves nothing saved, so the next start polls again.
    WrapperSaveHelper save;
    save.Delete(ZendeskRequestMessagesController::LastZendeskOpenedKey);
    desk.reset();
    WrapperContext::Reset();
    Start();
    (void)desk->RequestController()->LastZendeskOpened();
    std::optional<WrapperSaveHelper::Bytes> bytes;
    (void)save.TryToRead(ZendeskRequestMessagesController::LastZendeskOpenedKey, bytes);
    // Asking for the date must not store one. A stored default would read as a long gone opening
    // on the next start and end polling for good.
    EXPECT_FALSE(bytes);
}

TEST_F(DeskTest, ScreensRecordTheOpeningAndASentTicketDoesNot) {
    Start();
    WrapperSaveHelper save;
    desk->SendTicketWithoutUI(0, std::nullopt);
    std::optional<WrapperSaveHelper::Bytes> bytes;
    // A missing key is a successful read without a value, which is why the call returns true and
    // the bytes stay empty.
    ASSERT_TRUE(save.TryToRead(ZendeskRequestMessagesController::LastZendeskOpenedKey, bytes));
    EXPECT_FALSE(bytes);
    ASSERT_EQ(native->calls.size(), 1u);
    EXPECT_EQ(native->calls[0].description, "") << "an absent description is the empty text";

    const std::function<void(ZellZendesk&)> screens[] = {[](ZellZendesk& d) { d.ShowUserTickets(0); },
                                                         [](ZellZendesk& d) { d.ShowHelpCenter(0); },
                                                         [](ZellZendesk& d) { d.StartNewRequest(0); }};
    for (const auto& open : screens) {
        // An hour between the screens makes each expected date new. A screen that saved nothing
        // would leave the date of the one before and fail the comparison.
        Advance(1h);
        open(*desk);
        core::DateTime saved;
        ASSERT_TRUE(save.TryToRead(ZendeskRequestMessagesController::LastZendeskOpenedKey, saved));
        EXPECT_EQ(saved.Ticks(), UtcDate(QTime::UtcNow()).Ticks());
    }
    EXPECT_EQ(native->calls.size(), 4u);
}

TEST_F(DeskTest, ACountThatIsNoNumberKeepsThePreviousCountAndEndsTheRequest) {
    Start();
    desk->RequestUnreadMessagesCount();
    native->Answer(2);
    // The answer 2 blocks polling, so a screen has to open before the second request can go out.
    // The 61 seconds then carry it past the interval.
    desk->ShowHelpCenter(0);
    Advance(61s);
    desk->RequestUnreadMessagesCount();
    ASSERT_EQ(native->Checks(), 2);
    // This is the value ParseCount gives for text it can't read. The count stays 2, the listeners
    // are told 2 again, and the pending request ends so that later polls are possible.
    native->Answer(-1);
    EXPECT_EQ(desk->MessagesCount(), 2);
    EXPECT_EQ(counts, (std::vector<std::int32_t>{2, 2})) << "the listeners hear the previous count";
    EXPECT_FALSE(desk->RequestController()->IsRequested());
    EXPECT_FALSE(desk->RequestController()->IsRequestBlocked()) << "an unreadable answer does not block";
}

TEST(DeskCountText, ACountIsANumberOnlyWithin32Bits) {
    struct Case {
        const char* text;
        std::int32_t count;
    };
    // White space around the number and one sign are accepted, and the rest of the text must be
    // digits. The limits of 32 bits are read exactly, and one step past either gives -1 instead of
    // wrapping round. The smallest value is spelled as a subtraction because 2147483648 does not
    // fit an int literal.
    const Case cases[] = {
        {"0", 0},
        {"3", 3},
        {" 7\n", 7},
        {"+5", 5},
        {"-2", -2},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", -1},
        {"-2147483649", -1},
        {"99999999999999999999", -1},
        {"abc", -1},
        {"", -1},
        {"  ", -1},
        {"1.5", -1},
        {"+-1", -1},
        {"++1", -1},
        {"--1", -1},
        {"0x10", -1},
        {"3 4", -1},
        {"-", -1},
        {"+", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ZellZendeskAndroid::ParseCount(c.text), c.count) << '"' << c.text << '"';
}

TEST_F(DeskTest, TheRemoteKeysSetTheIntervalAndTheDaysAndAbsentOrBadOnesKeepThem) {
    auto config = std::make_shared<testing::FakeConfigController>();
    WrapperContext::Bind<IConfigController>(config);
    // An empty object counts as a loaded configuration without the two keys, so the values seen
    // next are the controller's own defaults.
    config->SetConfigJson("{}");
    Start();
    auto* controller = desk->RequestController();
    EXPECT_EQ(controller->RequestInterval(), 60) << "neither key in the configuration";
    EXPECT_EQ(controller->DaysFromLastZendeskOpen(), 10);
    // The desk is already running, so new values have to take effect without a restart. A number
    // and a number written as text are both accepted, and 0 is a valid interval.
    config->SetConfigJson(R"({"zendesk_requests_interval_sec": 0, "zendesk_days_after_ticket": "30"})");
    EXPECT_EQ(controller->RequestInterval(), 0);
    EXPECT_EQ(controller->DaysFromLastZendeskOpen(), 30);
    config->SetConfigJson(R"({"zendesk_requests_interval_sec": "soon"})");
    EXPECT_EQ(controller->RequestInterval(), 0) << "an unreadable value keeps the current one";
    EXPECT_EQ(controller->DaysFromLastZendeskOpen(), 30) << "an absent key keeps the current one";

    // With no interval a new request goes as soon as the last is answered and the clock moved.
    desk->RequestUnreadMessagesCount();
    native->Answer(0);
    // At the same instant 0 seconds have passed, which is not more than an interval of 0. A single
    // tick is enough to get the next poll through.
    desk->RequestUnreadMessagesCount();
    EXPECT_EQ(native->Checks(), 1);
    Advance(QTime::Ticks(1));
    desk->RequestUnreadMessagesCount();
    EXPECT_EQ(native->Checks(), 2);

    // Hostile sizes neither wrap nor crash: the widest interval never lets a second poll through.
    config->SetConfigJson(R"({"zendesk_requests_interval_sec": 2147483647, "zendesk_days_after_ticket": 2147483647})");
    // The pending request is answered first, so that only the interval can hold back the poll
    // below. A year is 31,536,000 seconds, far less than 2,147,483,647.
    native->Answer(0);
    Advance(24h * 365);
    desk->RequestUnreadMessagesCount();
    EXPECT_EQ(native->Checks(), 2);
}

TEST(DeskShippedSettings, TheRemoteKeysShipWithTheirDefaultsAndTheFieldIdsAreDecimal) {
    std::ifstream in(engine::Application::ContentPath() / "platform" / "remote_config.json");
    const auto config = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(config.is_object());
    // The fallback of -1 makes a key missing from the shipped file fail, where falling back to 60
    // would hide it.
    EXPECT_EQ(config.value(ZendeskRequestMessagesController::IntervalKey_, -1), 60);
    EXPECT_EQ(config.value(ZendeskRequestMessagesController::DaysKey_, -1), 10);

    const auto shipped = ZendeskCustomFields::Load(engine::Application::ContentPath() / "settings" /
                                                   std::string(ZendeskCustomFields::AssetName));
    ASSERT_TRUE(shipped) << shipped.error().message;
    // The shipped file, the expected ids and the fallback in code have to be changed together, or
    // one of these comparisons fails.
    EXPECT_EQ(*shipped, ZendeskCustomFields::Shipped());
    EXPECT_EQ(*shipped, ZendeskCustomFields::BuiltIn()) << "the fallback names the same fields";

    struct Case {
        const char* json;
        const char* error;
    };
    // Every message begins with the name given to Parse. In the third case the first key is valid,
    // so the error names the next one that is missing. An empty text is no decimal id, just as 12a
    // is not.
    const Case bad[] = {
        {"not json", "a.json: not a JSON object"},
        {"[]", "a.json: not a JSON object"},
        {R"({"AbGroupsKey":"1"})", "a.json: \"QuidKey\" is missing"},
        {R"({"AbGroupsKey":1})", "a.json: \"AbGroupsKey\" is not a text"},
        {R"({"AbGroupsKey":"12a"})", "a.json: \"AbGroupsKey\" is not a decimal field id"},
        {R"({"AbGroupsKey":""})", "a.json: \"AbGroupsKey\" is not a decimal field id"},
    };
    for (const Case& c : bad) {
        const auto parsed = ZendeskCustomFields::Parse(c.json, "a.json");
        ASSERT_FALSE(parsed) << c.json;
        EXPECT_EQ(parsed.error().message, c.error);
    }
}

class DeskPayloadTest : public DeskTest {
protected:
    // Brings the A/B groups and the free storage into place before the desk starts, so the first
    // payload already contains them. The updater is kept because later deliveries must reach the
    // running desk as well.
    void StartWithServices(const std::string& groupsJson) {
        updater = std::make_shared<testing::ManualUpdater>();
        ab = ZellAbController::Create(updater);
        ab->Initialize();
        updater->Deliver(groupsJson);
        WrapperContext::Bind<IZellUtils>(utils);
        utils->freeBytes = 123456;
        Start();
    }

    std::shared_ptr<testing::ManualUpdater> updater;
    std::shared_ptr<ZellAbController> ab;
    std::shared_ptr<testing::FakeZellUtils> utils = std::make_shared<testing::FakeZellUtils>();
};

TEST_F(DeskPayloadTest, ThePayloadCarriesTheFieldsInTheirOrderAsPlainJson) {
    StartWithServices(R"({"a_menu":"menu_v2","b_hint":"hint_b"})");
    desk->SetCustomParameter(ZellZendesk::GameplayLanguage(), "de");
    desk->ShowHelpCenter(0);
    // Compared as text because the order of the fields matters. The language was set after the
    // desk had started and still precedes the free storage, which joins the table only when a call
    // builds its payload.
    const std::string expected = "{\"" + ZellZendesk::AbGroupsKey_() + "\":\"menu_v2,hint_b\",\"" +
                                 ZellZendesk::InstallDate() + "\":\"2026-02-14T09:30:00.0000000Z\",\"" +
                                 ZellZendesk::QuidKey() + "\":\"quid-1\",\"" + ZellZendesk::GameplayLanguage() +
                                 "\":\"de\",\"" + ZellZendesk::FreeStorageBytes() + "\":\"123456\"}";
    ASSERT_EQ(native->calls.size(), 1u);
    EXPECT_EQ(native->calls[0].json, expected);

    // Later values replace earlier ones in place; the free space is read anew for every call.
    updater->Deliver(R"({"a_menu":"menu_v3","b_hint":"hint_b"})");
    desk->SetCustomParameter(ZellZendesk::GameplayLanguage(), "fr");
    utils->freeBytes = 99;
    desk->SendTicketWithoutUI(0, "help");
    // The ordered variant keeps the keys as they were sent. The plain json type sorts them, and
    // the check on the first key would then say nothing about the payload.
    const auto sent = nlohmann::ordered_json::parse(*native->calls[1].json);
    EXPECT_EQ(sent[ZellZendesk::AbGroupsKey_()], "menu_v3,hint_b") << "the groups follow their updates";
    EXPECT_EQ(sent[ZellZendesk::GameplayLanguage()], "fr");
    EXPECT_EQ(sent[ZellZendesk::FreeStorageBytes()], "99");
    EXPECT_EQ(sent.begin().key(), ZellZendesk::AbGroupsKey_());
    EXPECT_EQ(native->calls[1].description, "help");
    EXPECT_FALSE(sent.contains(ZellZendesk::TournamentKey())) << "declared, never sent";
}

TEST_F(DeskPayloadTest, GroupNamesWithJsonSymbolsStillGiveValidJson) {
    StartWithServices("{}");
    EXPECT_EQ(nlohmann::json::parse(*desk->GetPayload())[ZellZendesk::AbGroupsKey_()], "")
        << "no A/B groups: an empty text";
    struct Case {
        std::vector<std::string> groups;
        std::string sent;
    };
    // Quotes, backslashes, tabs and line breaks are removed from the names, which are then joined
    // by commas. Other control characters stay and are escaped, and a byte that is not valid UTF-8
    // becomes the replacement character EF BF BD. The expected texts are the values after parsing,
    // not the escaped form.
    const Case cases[] = {
        {{"a\"b", "c\\d"}, "ab,cd"},
        {{"tab\there", "line\r\nend"}, "tabhere,lineend"},
        {{"\"\\"}, "\"\\"},  // nothing would be left, so the text goes as it came, escaped
        {{"ctl\x01", "\x7f"}, "ctl\x01,\x7f"},
        {{"bad\xff utf"}, "bad\xef\xbf\xbd utf"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        // Sets the groups directly on the desk, so names can be tried without passing through the
        // A/B controller.
        desk->SetAbGroups(c.groups);
        const auto payload = desk->GetPayload();
        ASSERT_TRUE(payload);
        const auto parsed = nlohmann::json::parse(*payload, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << *payload;
        EXPECT_EQ(parsed[ZellZendesk::AbGroupsKey_()], c.sent) << *payload;
    }
}

TEST_F(DeskTest, AnEmptyTableSendsNoPayload) {
    WrapperContext::Reset();  // no app controller: no install date, no user id
    Start();
    desk->SendTicketWithoutUI(0, "text");
    desk->StartNewRequest(0);
    // With no field to send, both calls hand over no payload at all instead of an empty object.
    ASSERT_EQ(native->calls.size(), 2u);
    EXPECT_EQ(native->calls[0].json, std::nullopt);
    EXPECT_EQ(native->calls[1].json, std::nullopt);
}

// The desk against the desktop plugin: the count, the file of what was sent and the page.
class DeskHostTest : public DeskTest {
protected:
    // Creates the desk without a recording implementation, so calls go through the platform's
    // plugin. The native member stays null in these tests, which look at the host instead. The
    // line writer is installed before the desk starts, so whatever is sent ends up in this
    // profile.
    void SetUp() override {
        DeskTest::SetUp();
        engine::android::DesktopJsonLines::Install(profile_);
        desk = ZellZendesk::Create();
        desk->UpdateMessagesCount.Add([this](std::int32_t count) { counts.push_back(count); });
        desk->ZendeskClosed.Add([this] { ++closings; });
        desk->Initialize();
        host = engine::android::DesktopMessaging::Host(engine::android::native_classes::Zendesk);
    }
    void TearDown() override {
        engine::android::DesktopJsonLines::Install({});
        DeskTest::TearDown();
    }
    // The plugin answers from its own thread. Waiting lets it finish posting, and the step then
    // delivers the message on the main thread; in the other order the answer could come a frame
    // late.
    void Settle() {
        EXPECT_TRUE(engine::android::DesktopMessaging::WaitForIdle());
        Step();
    }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(profile_ / "support_desk.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Needs an open page, so a test steps a frame after opening one. A failed ASSERT leaves only
    // this function, and the test that called it goes on.
    static void PressClose() {
        auto* close = engine::GameObject::Find(engine::android::DesktopSupportDeskPage::CloseButtonName);
        ASSERT_NE(close, nullptr);
        close->GetComponent<engine::Button>()->Press();
    }

    std::shared_ptr<engine::android::DesktopHost> host;
};

TEST_F(DeskHostTest, TheDesktopDeskAnswersNoTicketsWritesWhatWasSentAndClosesIntoARefresh) {
    EXPECT_EQ(host->CallCount("Initialize"), 1);
    desk->RequestUnreadMessagesCount();
    Settle();
    EXPECT_EQ(counts, std::vector<std::int32_t>{0});
    EXPECT_EQ(host->CallCount("CheckTickets"), 1);

    desk->ShowHelpCenter(0);
    // The page appears and takes the focus with the next frame, and the press on its close button
    // also needs a frame to have its effect.
    Step();
    EXPECT_TRUE(engine::android::DesktopSupportDeskPage::IsOpen());
    EXPECT_FALSE(engine::Application::HasFocus());
    PressClose();
    Step();
    EXPECT_FALSE(engine::android::DesktopSupportDeskPage::IsOpen());
    EXPECT_TRUE(engine::Application::HasFocus());
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(host->CallCount("CheckTickets"), 2) << "leaving the desk refreshes the count at once";
    Settle();
    EXPECT_EQ(counts, (std::vector<std::int32_t>{0, 0}));

    desk->SendTicketWithoutUI(0, "My tiles \"vanished\"");
    EXPECT_FALSE(engine::android::DesktopSupportDeskPage::IsOpen()) << "a ticket without a screen shows none";
    const auto lines = Lines();
    // The two polls leave no line of their own: the file holds just the opened screen and the sent
    // ticket.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["method"], "ShowHelpCenter");
    EXPECT_EQ(lines[0]["payload"][ZellZendesk::QuidKey()], "quid-1");
    EXPECT_TRUE(lines[0].contains("time"));
    EXPECT_EQ(lines[1]["method"], "SendTicketWithoutUI");
    EXPECT_EQ(lines[1]["description"], "My tiles \"vanished\"");
    EXPECT_EQ(lines[1]["payload"][ZellZendesk::InstallDate()], "2026-02-14T09:30:00.0000000Z");
}

TEST_F(DeskHostTest, UnreadFromTheNativeSideBlocksUntilTheDeskOpensAndAnUnreadableCountIsHarmless) {
    // Holds back the plugin's own answer to the poll, which is then thrown away so that the posted
    // 3 is the first count to arrive.
    host->HoldAutomaticMessages(true);
    desk->RequestUnreadMessagesCount();
    host->DiscardHeldMessages();
    host->Post("QTicketsCountUpdated", "3");
    Settle();
    EXPECT_EQ(desk->MessagesCount(), 3);
    // This text can't be read as a number, so the listeners hear 3 a second time and the block set
    // by the first answer stays. That is why the poll ten minutes later is not sent.
    host->Post("QTicketsCountUpdated", "three");
    Settle();
    EXPECT_EQ(counts, (std::vector<std::int32_t>{3, 3}));
    Advance(10min);
    desk->RequestUnreadMessagesCount();
    EXPECT_EQ(host->CallCount("CheckTickets"), 1);

    // Automatic answers are allowed again before the desk is closed, so the refresh that follows
    // gets the plugin's count of 0 and replaces the 3.
    host->HoldAutomaticMessages(false);
    desk->ShowUserTickets(0);
    Step();
    PressClose();
    Step();
    EXPECT_EQ(host->CallCount("CheckTickets"), 2);
    Settle();
    EXPECT_EQ(desk->MessagesCount(), 0);
}

TEST_F(DeskHostTest, HostileArgumentsAreRefusedByTheDesktopDesk) {
    using engine::android::JavaValue;
    // The calls have too few arguments, too many, or one of the wrong type. The checks after the
    // loop show that each was refused before a page opened or a line was written.
    const std::vector<std::pair<std::string, std::vector<JavaValue>>> calls = {
        {"ShowHelpCenter", {}},
        {"ShowHelpCenter", {JavaValue(3)}},
        {"StartNewRequest", {JavaValue("{}"), JavaValue("{}")}},
        {"SendTicketWithoutUI", {JavaValue("{}")}},
        {"SendTicketWithoutUI", {JavaValue("{}"), JavaValue(true)}},
        {"CheckTickets", {JavaValue(1)}},
    };
    for (const auto& [method, args] : calls)
        EXPECT_THROW(host->Invoke(method, args), engine::android::JavaException) << method;
    EXPECT_FALSE(engine::android::DesktopSupportDeskPage::IsOpen());
    EXPECT_TRUE(Lines().empty());
    // A payload that is no JSON object is kept as text.
    host->Invoke("SendTicketWithoutUI", std::vector<JavaValue>{JavaValue("not json"), JavaValue()});
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["payload_text"], "not json");
    EXPECT_EQ(lines[0]["description"], "");
}

}  // namespace
}  // namespace wrappers
